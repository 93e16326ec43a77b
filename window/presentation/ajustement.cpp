// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/ajustement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <array>
#include <functional>
#include <vector>

#include "runtime/qt/conversions.h"

#include <algorithm>
#include <cmath>

namespace tivarel::window {

namespace {

QRectF pave(const QFontMetricsF &mesure, qreal largeur, const QString &texte, bool lignes)
{
    const int drapeaux = Qt::AlignHCenter | (lignes ? Qt::TextWordWrap : Qt::TextSingleLine);
    return mesure.boundingRect(QRectF(QPointF(), QSizeF(largeur, 1e6)), drapeaux, texte);
}

// How far the ink of the texts reaches above and below the baseline.
struct Encre
{
    qreal haut = 0;
    qreal bas = 0;
};

Encre encreDe(const QFontMetricsF &mesure, const QStringList &textes)
{
    Encre e;
    for (const QString &t : textes) {
        const QRectF r = mesure.tightBoundingRect(t);
        e.haut = std::max(e.haut, -r.top());
        e.bas = std::max(e.bas, r.bottom());
    }
    return e;
}

QFont enPoints(QFont police, qreal points)
{
    police.setPointSizeF(points);
    return police;
}

// The ink of the written-back words, whole lines from the top of the first one's ink to the
// bottom of the last one's.
struct Mots
{
    QRectF pave;
    qreal encre;
    Encre ligne;
};

Mots mesurerMots(const QFontMetricsF &mesure, qreal largeur, const QStringList &textes)
{
    Mots m{{}, 0, encreDe(mesure, textes)};
    for (const QString &t : textes) {
        const QRectF r = pave(mesure, largeur, t, true);
        if (r.height() > m.pave.height()) {
            m.pave = r;
        }
        m.pave.setWidth(std::max(m.pave.width(), r.width()));
    }
    m.encre = m.pave.height() - mesure.ascent() - mesure.descent() + m.ligne.haut + m.ligne.bas;
    return m;
}

// The largest size in tenths of a point, from `plancher` up, at which `tient` holds: steps of a
// point up, then halving. `plancher` when even that does not hold.
template <class Tient> qreal plusGrand(qreal plancher, Tient tient)
{
    int bas = static_cast<int>(std::ceil(plancher * 10));
    if (!tient(bas / 10.0)) {
        return bas / 10.0;
    }
    int haut = bas + 10;
    while (haut < PointsMaximum * 10 && tient(haut / 10.0)) {
        bas = haut;
        haut += 10;
    }
    while (haut - bas > 1) {
        const int milieu = (bas + haut) / 2;
        (tient(milieu / 10.0) ? bas : haut) = milieu;
    }
    return bas / 10.0;
}

} // namespace

bool tientDans(const QFont &police, QSizeF place, const QStringList &textes, bool lignes,
               bool boitesEntieres)
{
    const QFontMetricsF mesure(police);
    return std::all_of(textes.begin(), textes.end(), [&](const QString &t) {
        const QRectF r = pave(mesure, place.width(), t, lignes);
        // The ink of the last line, not the font's whole descent.
        const qreal hauteur = boitesEntieres
                                  ? r.height()
                                  : r.height() - mesure.descent() +
                                        std::max<qreal>(0, mesure.tightBoundingRect(t).bottom());
        return r.width() <= place.width() && hauteur <= place.height();
    });
}

qreal plusGrandeTaille(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                       qreal plancher, bool boitesEntieres)
{
    const auto tient = [&](qreal points) {
        return tientDans(enPoints(police, points), place, textes, lignes, boitesEntieres);
    };
    // Every size tried loads the font anew: start from the size that the measure at the floor
    // gives in proportion, on one line, and come down from there.
    const QFontMetricsF mesure(enPoints(police, plancher));
    qreal proportion = 1e6;
    for (const QString &t : textes) {
        const QRectF r = mesure.boundingRect(t);
        proportion = std::min({proportion, place.width() / std::max<qreal>(1, r.width()),
                               place.height() / std::max<qreal>(1, r.height())});
    }
    qreal points = std::floor(plancher * std::max<qreal>(1, proportion) * 10) / 10;
    while (points > plancher && !tient(points)) {
        points -= 0.2;
    }
    return std::max(points, plancher);
}

namespace {

// Everything a fitted size depends on, the font's whole description among them.
QString conditions(const QFont &police, QSizeF place, const QStringList &textes, bool lignes,
                   qreal plancher, bool boitesEntieres)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    return QStringList{QString::fromLatin1(qVersion()),
                       police.toString(),
                       QString::number(place.width()),
                       QString::number(place.height()),
                       QString::number(plancher),
                       QString::number(int(lignes)),
                       QString::number(int(boitesEntieres)),
                       QString::number(ecran ? ecran->logicalDotsPerInchY() : 0),
                       QString::number(ecran ? ecran->devicePixelRatio() : 0),
                       textes.join(QLatin1Char('\n'))}
        .join(QLatin1Char('|'));
}

} // namespace

QString fichierDeTailleRetenue(const QString &nom)
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') +
           nom + QStringLiteral(".taille");
}

qreal plusGrandeTailleRetenue(const QString &nom, const QFont &police, QSizeF place,
                              const QStringList &textes, bool lignes, qreal plancher,
                              bool boitesEntieres)
{
    // The file: the size on its first line, then its conditions. A cache, written without a
    // lock nor a wait for the disk: whatever is not exactly what this start would measure is
    // measured again.
    const QByteArray cle =
        conditions(police, place, textes, lignes, plancher, boitesEntieres).toUtf8();
    QFile fichier(fichierDeTailleRetenue(nom));
    if (fichier.open(QIODevice::ReadOnly)) {
        const QByteArray contenu = fichier.read(cle.size() + 64);
        const qsizetype fin = contenu.indexOf('\n');
        bool lue = false;
        const qreal retenue = fin > 0 ? contenu.left(fin).toDouble(&lue) : 0;
        if (lue && contenu.mid(fin + 1) == cle && retenue >= plancher && retenue <= PointsMaximum &&
            tientDans(enPoints(police, retenue), place, textes, lignes, boitesEntieres)) {
            return retenue;
        }
        fichier.close();
    }
    const qreal points = plusGrandeTaille(police, place, textes, lignes, plancher, boitesEntieres);
    if (QDir().mkpath(QFileInfo(fichier).path()) &&
        fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fichier.write(QByteArray::number(points, 'g', 17) + '\n' + cle);
    }
    return points;
}

void remplirDeMots(QLabel *boite, const QFont &lecture, const QStringList &textes)
{
    boite->setMargin(0);
    const int cadre = boite->frameWidth();
    // A pixel to spare on every side, inside the frame.
    const QSizeF place(boite->width() - 2 * cadre - 2, boite->height() - 2 * cadre - 2);
    const auto tient = [&](qreal points) {
        const Mots m =
            mesurerMots(QFontMetricsF(enPoints(boite->font(), points)), place.width(), textes);
        return m.pave.width() <= place.width() && m.encre <= place.height();
    };

    // The smallest size whose small letters cover as many pixel rows as those of the words to
    // read, as drawn: the hinting sets the height of the small letters on whole pixels.
    const QFont base = boite->font();
    const qreal xLecture = std::round(QFontMetricsF(lecture).xHeight()) - 0.5;
    const qreal xBase = QFontMetricsF(base).xHeight();
    qreal plancher = xBase > 0 ? base.pointSizeF() * xLecture / xBase : base.pointSizeF();
    for (int essai = 0; essai < 100 && QFontMetricsF(enPoints(base, plancher)).xHeight() < xLecture;
         ++essai) {
        plancher += 0.1;
    }
    // Then as large as the box allows.
    const QFont police = enPoints(base, plusGrand(plancher, tient));
    boite->setFont(police);

    // The lines' boxes placed so that the ink stands in the middle of the box: the contents
    // rectangle exactly as tall as the lines, the label lays them out from its top.
    const QFontMetricsF mesure(police);
    const Mots m = mesurerMots(mesure, place.width(), textes);
    const qreal interieur = boite->height() - 2 * cadre;
    const qreal hautEncre = (interieur - m.encre) / 2;
    const int dessus = static_cast<int>(std::lround(hautEncre - (mesure.ascent() - m.ligne.haut)));
    const int lignes = static_cast<int>(std::ceil(m.pave.height()));
    // The margins go beyond the frame, negative: not raised to the screen's safe area.
    boite->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    const int haut = cadre + dessus;
    boite->setContentsMargins(cadre, haut, cadre, boite->height() - haut - lignes);
}

void reduireJusquaTenir(QWidget *boite, QSizeF place, const QStringList &textes, bool lignes,
                        qreal plancher)
{
    boite->setFont(policeQuiTient(boite->font(), place, textes, lignes, plancher));
}

QStringList plusLarges(const QFont &police, const numbers::PlusLarges &candidates)
{
    const QFontMetricsF mesure(police);
    std::array<qreal, 128> avance{};
    for (char c = 'a'; c <= 'z'; ++c) {
        avance[static_cast<unsigned char>(c)] = mesure.horizontalAdvance(QLatin1Char(c));
    }
    avance['-'] = mesure.horizontalAdvance(QLatin1Char('-'));
    avance[' '] = mesure.horizontalAdvance(QLatin1Char(' '));

    std::vector<std::pair<qreal, std::size_t>> largeurs;
    for (std::size_t i = 0; i < candidates.taille; ++i) {
        qreal largeur = 0;
        for (const char c : candidates.mots(i)) {
            largeur += avance[static_cast<unsigned char>(c) & 0x7F];
        }
        largeurs.emplace_back(largeur, i);
    }
    const auto fin =
        largeurs.begin() + static_cast<std::ptrdiff_t>(std::min(MotsMesures, largeurs.size()));
    std::partial_sort(largeurs.begin(), fin, largeurs.end(), std::greater<>());
    QStringList textes;
    for (auto it = largeurs.begin(); it != fin; ++it) {
        textes << runtime::texteQt(candidates.mots(it->second));
    }
    return textes;
}

QFont policeQuiTient(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                     qreal pointsMinimum, bool *tient)
{
    bool tientIci = tientDans(police, place, textes, lignes);
    while (!tientIci && police.pointSizeF() > pointsMinimum) {
        police.setPointSizeF(std::max(pointsMinimum, police.pointSizeF() - 0.2));
        tientIci = tientDans(police, place, textes, lignes);
    }
    if (tient) {
        *tient = tientIci;
    }
    return police;
}

QString surUneLigne(const QString &texte)
{
    static const QRegularExpression coupures(
        QStringLiteral("\\s*[\\r\\n\\t\\v\\f\\x{85}\\x{2028}\\x{2029}]+\\s*"));
    QString ligne = texte;
    return ligne.replace(coupures, QStringLiteral(" "));
}

namespace {

// What a fitted control keeps: its nominal font and tooltip, and the whole text it shows.
class TexteAjuste final : public QObject
{
    Q_OBJECT
public:
    explicit TexteAjuste(QWidget *controle)
        : QObject(controle), nominale(controle->font()), infobulle(controle->toolTip())
    {
        if (const auto *etiquette = qobject_cast<const QLabel *>(controle)) {
            texte = etiquette->text();
        } else if (const auto *boite = qobject_cast<const QLineEdit *>(controle)) {
            texte = boite->text();
        }
    }
    QFont nominale;
    QString infobulle;
    QString texte;
};

TexteAjuste *etatDe(QWidget *controle)
{
    auto *etat = controle->findChild<TexteAjuste *>(QString(), Qt::FindDirectChildrenOnly);
    return etat ? etat : new TexteAjuste(controle);
}

// Sets the font in which the text fits, or the smallest; says whether the text fits.
bool reduire(QWidget *controle, const TexteAjuste &etat, QSizeF place)
{
    bool tient = false;
    const QFont police =
        policeQuiTient(etat.nominale, place, {etat.texte}, false,
                       std::min(PointsLisibles, etat.nominale.pointSizeF()), &tient);
    if (controle->font() != police) {
        controle->setFont(police);
    }
    controle->setToolTip(tient ? etat.infobulle : etat.texte);
    return tient;
}

void montrer(QLabel *etiquette, const TexteAjuste &etat)
{
    const QRect contenu = etiquette->contentsRect();
    const qreal marge = 2 * etiquette->margin() + 1; // a pixel to spare
    const QSizeF place(contenu.width() - marge, contenu.height() - marge + 1);
    if (reduire(etiquette, etat, place)) {
        etiquette->setText(etat.texte);
        etiquette->setAccessibleName(QString()); // a label is named by its text
    } else {
        etiquette->setText(
            QFontMetricsF(etiquette->font()).elidedText(etat.texte, Qt::ElideRight, place.width()));
        // A screen reader reads the whole text, not what is left of it on screen.
        etiquette->setAccessibleName(etat.texte);
    }
}

void montrer(QLineEdit *boite, const TexteAjuste &etat)
{
    // Frames and inner margins of the box, with a pixel to spare.
    reduire(boite, etat, QSizeF(boite->size() - CadreDUneBoite));
    boite->setText(etat.texte);
    boite->setCursorPosition(0);
}

} // namespace

void ajusterTexte(QLabel *etiquette, const QString &texte)
{
    TexteAjuste *etat = etatDe(etiquette);
    etat->texte = surUneLigne(texte);
    montrer(etiquette, *etat);
}

void ajusterTexte(QLineEdit *boite, const QString &texte)
{
    TexteAjuste *etat = etatDe(boite);
    etat->texte = surUneLigne(texte);
    montrer(boite, *etat);
}

void changerPoliceNominale(QWidget *controle, const QFont &police)
{
    TexteAjuste *etat = etatDe(controle);
    etat->nominale = police;
    if (auto *etiquette = qobject_cast<QLabel *>(controle)) {
        montrer(etiquette, *etat);
    } else if (auto *boite = qobject_cast<QLineEdit *>(controle)) {
        montrer(boite, *etat);
    } else {
        controle->setFont(police);
    }
}

} // namespace tivarel::window

#include "ajustement.moc"
