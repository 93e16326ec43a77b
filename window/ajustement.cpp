// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ajustement.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace tivarel::window {

bool tientDans(const QFont &police, QSizeF place, const QStringList &textes, bool lignes)
{
    const int drapeaux = Qt::AlignHCenter | (lignes ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QFontMetricsF mesure(police);
    return std::all_of(textes.begin(), textes.end(), [&](const QString &t) {
        const QRectF r =
            mesure.boundingRect(QRectF(QPointF(), QSizeF(place.width(), 1e6)), drapeaux, t);
        // The ink of the last line, not the font's whole descent: a cursive font keeps a
        // deep descent for its loops that these words never use.
        const qreal encre = r.height() - mesure.descent() +
                            std::max<qreal>(0, mesure.tightBoundingRect(t).bottom());
        return r.width() <= place.width() && encre <= place.height();
    });
}

QFont policeQuiTient(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                     qreal pointsMinimum)
{
    while (police.pointSizeF() > pointsMinimum && !tientDans(police, place, textes, lignes)) {
        police.setPointSizeF(std::max(pointsMinimum, police.pointSizeF() - 0.2));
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
    const QFont police =
        policeQuiTient(etat.nominale, place, {etat.texte}, false,
                       std::min(PointsLisibles, etat.nominale.pointSizeF()));
    if (controle->font() != police) {
        controle->setFont(police);
    }
    const bool tient = tientDans(police, place, {etat.texte}, false);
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
    } else {
        etiquette->setText(QFontMetricsF(etiquette->font())
                               .elidedText(etat.texte, Qt::ElideRight, place.width()));
    }
}

void montrer(QLineEdit *boite, const TexteAjuste &etat)
{
    // Frames and inner margins of the box, with a pixel to spare.
    reduire(boite, etat, QSizeF(boite->width() - 10, boite->height() - 4));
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
