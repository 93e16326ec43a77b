// SPDX-License-Identifier: GPL-3.0-or-later
// The «Carnet de la classe» window, loaded from its plug-in as the program loads it. On a record
// book with two children and known series, the child's page: the list, the chart, the table of
// the series, the groups and the slowest numbers, the exports and «Effacer». On the scripted
// class of five, «La classe»: the cells, their colours and marks, the class's line, «À aider»,
// the sorting, the period, the export and the rules. Screenshots of both pages.
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "classe/classe.h"
#include "enregistrement/fenetre_classe.h"
#include "tests/carnet/classe_scriptee.h"
#include "tests/fiches/lecture_pdf.h"
#include "tests/support/banc.h"

using namespace tivarel;

namespace {

// A whole series, won at the given rate.
void noterSerie(carnet::Enregistreur &enregistreur, const QString &eleve, std::int64_t debutUtc,
                double rendement, const std::vector<std::pair<int, double>> &exercices)
{
    carnet::Serie s;
    s.id = carnet::nouvelIdentifiant();
    s.eleve = eleve;
    s.debutUtc = debutUtc;
    s.maximum = 1000;
    s.poste = QStringLiteral("salle-b");
    enregistreur.commencer(s);
    int numero = 0;
    for (const auto &[nombre, secondes] : exercices) {
        enregistreur.noter({carnet::nouvelIdentifiant(), s.id, ++numero, nombre, true, secondes, 2},
                           {s.id, numero, 60, rendement, {}});
    }
    enregistreur.terminer({s.id, numero, 60, rendement, {}});
}

constexpr std::int64_t Lundi = 1'766'394'000;

// Léa: three series on three days, rates 2, 3.5 and 5, numbers from each group. Tom: one series.
void remplir(const QString &chemin)
{
    carnet::Enregistreur enregistreur(chemin);
    noterSerie(enregistreur, QStringLiteral("Léa"), Lundi, 2, {{5, 2}, {71, 9}, {97, 14}});
    noterSerie(enregistreur, QStringLiteral("Léa"), Lundi + 86400, 3.5,
               {{12, 3}, {75, 7}, {80, 11}, {350, 8}});
    noterSerie(enregistreur, QStringLiteral("Léa"), Lundi + 2 * 86400, 5, {{71, 5}, {1000, 6}});
    noterSerie(enregistreur, QStringLiteral("Tom"), Lundi + 86400, 1.5, {{3, 4}});
}

// The texts the chart shows, as painted: those left of the plot area (the rate's labels), from
// the bottom up, or below it (the series' labels and the axis' title), from left to right.
QList<const QGraphicsTextItem *> textesDuGraphique(const QChartView &vue, bool aGauche)
{
    const QRectF trace = vue.chart()->plotArea();
    QList<const QGraphicsTextItem *> textes;
    for (const QGraphicsItem *item : vue.scene()->items()) {
        const auto *texte = dynamic_cast<const QGraphicsTextItem *>(item);
        if (!texte || !texte->isVisible() || texte->toPlainText().isEmpty()) {
            continue;
        }
        const QRectF place = texte->sceneBoundingRect();
        // On the left, the labels but not the axis' title, written upwards.
        if (aGauche ? place.right() <= trace.left() && place.width() > place.height() / 2 &&
                          place.height() < trace.height() / 3
                    : place.top() >= trace.bottom()) {
            textes << texte;
        }
    }
    std::sort(textes.begin(), textes.end(), [aGauche](const auto *a, const auto *b) {
        const QPointF pa = a->sceneBoundingRect().center();
        const QPointF pb = b->sceneBoundingRect().center();
        return aGauche ? pa.y() > pb.y() : pa.x() < pb.x();
    });
    return textes;
}

QStringList enTexte(const QList<const QGraphicsTextItem *> &textes)
{
    QStringList resultat;
    for (const QGraphicsTextItem *t : textes) {
        resultat << t->toPlainText();
    }
    return resultat;
}

// Every exercise in the file, with or without its series.
int exercicesDansLeFichier(const QString &chemin)
{
    int n = -1;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "compte");
        base.setDatabaseName(chemin);
        QSqlQuery requete(base);
        if (base.open() && requete.exec(QStringLiteral("SELECT COUNT(*) FROM exercices")) &&
            requete.next()) {
            n = requete.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compte"));
    return n;
}

QStringList colonne(const QTableWidget *t, int c)
{
    QStringList textes;
    for (int l = 0; l < t->rowCount(); ++l) {
        textes << t->item(l, c)->text();
    }
    return textes;
}

} // namespace

class TestFenetreCarnet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dossier.emplace().isValid());
        // The exports are proposed in the home folder: the test's own.
        qputenv("HOME", QFile::encodeName(m_dossier->path()));
        // Every box answered as no test said otherwise.
        m_banc.boites.confirmationAcceptee = false;
        m_banc.boites.reponses.clear();
        m_banc.boites.confirmations.clear();
        m_banc.boites.messages.clear();
        m_banc.boites.questions.clear();
        m_banc.boites.fichiers.clear();
        remplir(chemin());
        ouvrir();
    }
    // The window on the record book, as the program opens it, turned to the child's page.
    void ouvrir() { ouvrirSur(chemin(), 1); }
    void ouvrirSur(const QString &fichier, int page)
    {
        m_fenetre.reset();
        m_consultation.emplace(fichier);
        QVERIFY(m_consultation->ouvrir().ok);
        QString erreur;
        classe::FenetreClasse *extension = classe::charger(erreur);
        QVERIFY2(extension, qPrintable(erreur));
        m_fenetre.reset(extension->creer(nullptr, *m_consultation, m_banc.boites, m_hote));
        auto *pages = controle<QTabWidget>("pages");
        QVERIFY(pages);
        QCOMPARE(pages->currentIndex(), 0); // «La classe» first
        pages->setCurrentIndex(page);
    }
    // Adds a child whose series follow each other five minutes apart on one morning, at these
    // rates, and opens the window again: the child comes first in the list.
    void ajouter(const QString &eleve, const QList<double> &rendements)
    {
        {
            carnet::Enregistreur enregistreur(chemin());
            for (int i = 0; i < rendements.size(); ++i) {
                noterSerie(enregistreur, eleve, Lundi + 3 * 86400 + i * 300, rendements[i],
                           {{5, 2}});
            }
        }
        ouvrir();
        QVERIFY(test::afficher(*m_fenetre));
        QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0).front(), eleve);
    }
    void cleanup()
    {
        m_fenetre.reset();
        m_consultation.reset();
    }

    void montreLesEnfantsEtLeursSeries();
    void effacerUnEnfant();
    void exporter();
    void unPointParSerie_data();
    void unPointParSerie();
    void bulleDUnPoint_data();
    void bulleDUnPoint();
    void tientDansLEcran();
    void nomsLongs();
    void laClasse();
    void laClasseTrieEtOuvreUnEnfant();
    void laPeriode();
    void exporterLaClasseEtSesRegles();
    void laCourbeDeLaClasse();
    void renommerEtReunir();
    void unNomVideEstRefuse_data();
    void unNomVideEstRefuse();
    void deplacerEtEffacerUneSerie();
    void imprimerLeBilan_data();
    void imprimerLeBilan();
    void imprimerLaClasse_data();
    void imprimerLaClasse();
    void ficheDeLaClasse();
    void versLImprimante_data();
    void versLImprimante();
    void apercuDuModule();
    void uneClasseDeLEcole();
    void uneRetoucheEnAttente();

private:
    // The PDF the button writes, read back page by page, with a look at its first page.
    // The way to paper `vers` («apercu», «imprimer», «enregistrer») in the menu of `bouton`.
    void choisir(const char *bouton, const char *vers)
    {
        QMenu *menu = controle<QPushButton>(bouton)->menu();
        QVERIFY(menu);
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(vers));
        QVERIFY(action);
        action->trigger();
    }
    std::vector<test::Page> imprimer(const char *bouton, double largeur, double hauteur)
    {
        m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("%1.pdf").arg(bouton));
        choisir(bouton, "enregistrer");
        const QString ecrit = QStringLiteral("Fichier écrit : %1")
                                  .arg(QDir::toNativeSeparators(m_banc.boites.fichier));
        if (controle<QLabel>("etat")->text() != ecrit) {
            qWarning() << controle<QLabel>("etat")->text();
            return {};
        }
        const QString defaut = test::defautDuPdf(m_banc.boites.fichier, largeur, hauteur);
        if (!defaut.isEmpty()) {
            qWarning() << defaut;
            return {};
        }
        const QString captures = QStringLiteral(TIVAREL_CAPTURES);
        QDir().mkpath(captures);
        QFile::remove(captures + u'/' + QString::fromLatin1(bouton) + QStringLiteral(".pdf"));
        QFile::copy(m_banc.boites.fichier,
                    captures + u'/' + QString::fromLatin1(bouton) + QStringLiteral(".pdf"));
        test::executer(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                        QStringLiteral("1"), QStringLiteral("-singlefile"), m_banc.boites.fichier,
                        captures + u'/' + QString::fromLatin1(bouton)});
        return test::lirePages(m_banc.boites.fichier);
    }

    // The window on the scripted class of five, on «La classe».
    void ouvrirLaClasse()
    {
        const QString fichier = m_dossier->filePath(QStringLiteral("classe.sqlite"));
        test::ecrireClasseScriptee(fichier);
        ouvrirSur(fichier, 0);
    }
    // The local date of a series `jours` days and `secondes` after the day before «now».
    static QString date(int jours, int secondes)
    {
        return QDateTime::fromSecsSinceEpoch(test::MaintenantClasse - jours * test::JourClasse +
                                             secondes)
            .toString(QStringLiteral("dd/MM/yyyy"));
    }
    QString eleveSelectionne() const
    {
        const QTableWidget *eleves = controle<QTableWidget>("eleves");
        return eleves->item(eleves->currentRow(), 0)->text();
    }
    static QStringList ligneDe(const QTableWidget *t, int l)
    {
        QStringList textes;
        for (int c = 0; c < t->columnCount(); ++c) {
            textes << (t->item(l, c) ? t->item(l, c)->text() : QString());
        }
        return textes;
    }
    QString nomEcran() const
    {
        const QScreen *e = m_fenetre->screen();
        return QStringLiteral("%1x%2-x%3")
            .arg(e->geometry().width())
            .arg(e->geometry().height())
            .arg(e->devicePixelRatio());
    }
    QString chemin() const { return m_dossier->filePath(QStringLiteral("carnet.sqlite")); }
    template <class W> W *controle(const char *nom) const
    {
        return m_fenetre->findChild<W *>(QString::fromLatin1(nom));
    }

    test::Banc m_banc;
    test::CalendrierRegle m_calendrier;
    enregistrement::HoteDeLaClasse m_hote{m_calendrier};
    std::optional<QTemporaryDir> m_dossier;
    std::optional<carnet::Consultation> m_consultation;
    std::unique_ptr<QDialog> m_fenetre;
};

void TestFenetreCarnet::montreLesEnfantsEtLeursSeries()
{
    QVERIFY(test::afficher(*m_fenetre));
    QCOMPARE(m_fenetre->windowTitle(), QStringLiteral("Carnet de la classe"));
    const auto *eleves = controle<QTableWidget>("eleves");
    QCOMPARE(colonne(eleves, 0), QStringList({"Léa", "Tom"}));
    QCOMPARE(colonne(eleves, 1), QStringList({"3", "1"}));
    QCOMPARE(colonne(eleves, 3), QStringList({"5", "1,5"}));

    // Léa is selected first: three points, oldest to newest, at their rates.
    const QChart *graphique = controle<QChartView>("graphique")->chart();
    const auto *points = qobject_cast<QScatterSeries *>(graphique->series().at(1));
    QVERIFY(points);
    QCOMPARE(points->count(), 3);
    QCOMPARE(points->at(0).y(), 2.0);
    QCOMPARE(points->at(2).y(), 5.0);
    QVERIFY(points->at(0).x() < points->at(1).x());
    const auto *series = controle<QTableWidget>("series");
    QCOMPARE(colonne(series, 4), QStringList({"5", "3,5", "2"})); // the most recent first
    QCOMPARE(colonne(series, 2), QStringList({"2", "4", "3"}));
    QCOMPARE(colonne(series, 1)[0], QStringLiteral("0 à 1000"));

    const auto *groupes = controle<QTableWidget>("groupes");
    QCOMPARE(colonne(groupes, 0), QStringList({"0 à 16", "17 à 69", "70 à 79", "80 à 99",
                                               "les centaines", "les milliers"}));
    QCOMPARE(colonne(groupes, 1), QStringList({"2", "0", "3", "2", "1", "1"}));
    QCOMPARE(colonne(groupes, 2), QStringList({"2,5 s", "—", "7 s", "12,5 s", "8 s", "6 s"}));
    const auto *lents = controle<QTableWidget>("lents");
    QCOMPARE(colonne(lents, 0), QStringList({"97", "80", "350", "71", "75", "1000", "12", "5"}));
    QCOMPARE(lents->item(0, 2)->text(), QStringLiteral("quatre-vingt-dix-sept"));

    test::capturer(*m_fenetre, QStringLiteral("carnet-de-la-classe-%1").arg(nomEcran()), 1);

    // Tom, from the keyboard.
    QWidget *liste = const_cast<QTableWidget *>(eleves);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(colonne(series, 4), QStringList({"1,5"}));
    QCOMPARE(
        qobject_cast<QScatterSeries *>(controle<QChartView>("graphique")->chart()->series().at(1))
            ->count(),
        1);
    QCOMPARE(colonne(lents, 2), QStringList({"trois"}));

    // Every command has a mnemonic; every table a French accessible name.
    for (const QPushButton *b : m_fenetre->findChildren<QPushButton *>()) {
        QVERIFY2(b->text().contains(QLatin1Char('&')), qPrintable(b->text()));
    }
    for (const QTableWidget *t : m_fenetre->findChildren<QTableWidget *>()) {
        QVERIFY(!t->accessibleName().isEmpty());
    }
}

void TestFenetreCarnet::effacerUnEnfant()
{
    QVERIFY(test::afficher(*m_fenetre));
    // Refused: nothing changes.
    controle<QPushButton>("effacer")->click();
    QCOMPARE(m_banc.boites.confirmations.size(), 1U);
    QCOMPARE(m_banc.boites.confirmations[0].texte,
             QStringLiteral("Effacer les 3 séries de Léa ? Elles seront perdues."));
    QCOMPARE(m_consultation->series().size(), 4);

    m_banc.boites.confirmationAcceptee = true;
    controle<QPushButton>("effacer")->click();
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0), QStringList{"Tom"});
    QCOMPARE(m_consultation->series().size(), 1);
    QCOMPARE(exercicesDansLeFichier(chemin()), 1);
    controle<QPushButton>("effacer")->click();
    QCOMPARE(m_banc.boites.confirmations.back().texte,
             QStringLiteral("Effacer la série de Tom ? Elle sera perdue."));
    QCOMPARE(controle<QTableWidget>("eleves")->rowCount(), 0);
    QVERIFY(!controle<QPushButton>("effacer")->isEnabled());
}

void TestFenetreCarnet::exporter()
{
    m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("séries.csv"));
    controle<QPushButton>("exporterSeries")->click();
    QFile f(m_banc.boites.fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count("\r\n"), 5);
    const auto *etat = controle<QLabel>("etat");
    QVERIFY(etat);
    const QString ecrit =
        QStringLiteral("Fichier écrit : %1").arg(QDir::toNativeSeparators(m_banc.boites.fichier));
    QCOMPARE(etat->text(), ecrit);
    QCOMPARE(etat->toolTip(), ecrit);
    // Cancelled: nothing written, the window still says where the last file went.
    m_banc.boites.fichier.clear();
    controle<QPushButton>("exporterExercices")->click();
    QCOMPARE(m_banc.boites.fichiers.size(), 2U);
    QVERIFY(!QFile::exists(m_dossier->filePath(QStringLiteral("carnet-exercices.csv"))));
    QCOMPARE(etat->text(), ecrit);
    // A folder that does not exist: the teacher is told why, nothing is written.
    m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("absent/exercices.csv"));
    controle<QPushButton>("exporterExercices")->click();
    QCOMPARE(m_banc.boites.messages.size(), 1U);
    QVERIFY2(m_banc.boites.messages.back().texte.startsWith(
                 QStringLiteral("Le fichier %1 ne peut pas être écrit : ")
                     .arg(QDir::toNativeSeparators(m_banc.boites.fichier))),
             qPrintable(m_banc.boites.messages.back().texte));
    QVERIFY(!QFile::exists(m_banc.boites.fichier));
    QCOMPARE(etat->text(), QString());
}

// Every series its own point, in order, even five minutes apart, named by its day and hour; the
// rate on round steps with the decimal comma.
void TestFenetreCarnet::unPointParSerie_data()
{
    QTest::addColumn<QList<double>>("rendements");
    QTest::addColumn<QStringList>("graduations");
    QTest::newRow("une matinée") << QList<double>{1.8, 3.5, 5.3} << QStringList{"0", "2", "4", "6"};
    QTest::newRow("sous un") << QList<double>{0.3, 0.7} << QStringList{"0", "0,5", "1"};
    QTest::newRow("une série") << QList<double>{1.5} << QStringList{"0", "0,5", "1", "1,5", "2"};
    QTest::newRow("rapide") << QList<double>{12, 27} << QStringList{"0", "10", "20", "30"};
    QTest::newRow("trente séries") << QList<double>(30, 4.2) << QStringList{"0", "2", "4", "6"};
}

void TestFenetreCarnet::unPointParSerie()
{
    QFETCH(QList<double>, rendements);
    QFETCH(QStringList, graduations);
    ajouter(QStringLiteral("Aline"), rendements);
    const auto *vue = controle<QChartView>("graphique");
    const auto *points = qobject_cast<QScatterSeries *>(vue->chart()->series().at(1));
    QVERIFY(points);
    QCOMPARE(points->count(), rendements.size());
    for (int i = 0; i < rendements.size(); ++i) {
        QCOMPARE(points->at(i), QPointF(i, rendements[i]));
    }

    // Under the chart, the latest series and evenly spaced ones before it, as many as the
    // plot's width holds side by side: all of a few, on any screen that shows a chart.
    QCoreApplication::processEvents(); // the chart laid out again for the labels of its width
    auto *quand = qobject_cast<QCategoryAxis *>(vue->chart()->axes(Qt::Horizontal).front());
    QVERIFY(quand);
    const QStringList etiquettes = quand->categoriesLabels();
    QVERIFY(etiquettes.size() >= std::min<qsizetype>(rendements.size(), 2));
    if (rendements.size() <= 3 && vue->chart()->plotArea().width() >= 200) {
        QCOMPARE(etiquettes.size(), rendements.size());
    }
    QCOMPARE(quand->endValue(etiquettes.back()), rendements.size() - 1.0);
    for (int i = 0; i < etiquettes.size(); ++i) {
        const qreal x = quand->endValue(etiquettes[i]);
        QCOMPARE(etiquettes[i], QDateTime::fromSecsSinceEpoch(Lundi + 3 * 86400 + qRound(x) * 300)
                                    .toString(QStringLiteral("dd/MM'<br>'HH:mm")));
        if (i > 0) {
            QCOMPARE(x - quand->endValue(etiquettes[i - 1]),
                     quand->endValue(etiquettes[1]) - quand->endValue(etiquettes[0]));
        }
    }
    // As painted: the rate's steps; the series' labels whole, each once, side by side.
    QCOMPARE(enTexte(textesDuGraphique(*vue, true)), graduations);
    const QList<const QGraphicsTextItem *> dessous = textesDuGraphique(*vue, false);
    for (QString etiquette : etiquettes) {
        QCOMPARE(
            enTexte(dessous).count(etiquette.replace(QStringLiteral("<br>"), QStringLiteral("\n"))),
            1);
    }
    for (const QGraphicsTextItem *texte : dessous) {
        QVERIFY(vue->chart()->rect().contains(texte->sceneBoundingRect()));
    }
    for (int i = 1; i < dessous.size(); ++i) {
        const QRectF avant = dessous[i - 1]->sceneBoundingRect();
        const QRectF apres = dessous[i]->sceneBoundingRect();
        QVERIFY(avant.bottom() <= apres.top() || !avant.intersects(apres));
    }
    test::capturer(*m_fenetre, QStringLiteral("carnet-graphique-%1").arg(QTest::currentDataTag()),
                   1);
}

// The pointer on a point, or within three pixels of it, shows its series' date, range, wins and
// time, and still shows it when the pointer rests there and the view asks for its tooltip; off
// the points, no bubble.
void TestFenetreCarnet::bulleDUnPoint_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("bulle");
    const auto date = [](int jour) {
        return QDateTime::fromSecsSinceEpoch(Lundi + jour * 86400)
            .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    };
    QTest::newRow("le premier") << 0
                                << date(0) + "\nNombres de 0 à 1000\n3 exercices réussis en "
                                             "00:01:00\n2 par minute";
    QTest::newRow("le deuxième") << 1
                                 << date(1) + "\nNombres de 0 à 1000\n4 exercices réussis en "
                                              "00:01:00\n3,5 par minute";
    QTest::newRow("le dernier") << 2
                                << date(2) + "\nNombres de 0 à 1000\n2 exercices réussis en "
                                             "00:01:00\n5 par minute";
}

void TestFenetreCarnet::bulleDUnPoint()
{
    QFETCH(int, point);
    QFETCH(QString, bulle);
    QVERIFY(test::afficher(*m_fenetre));
    auto *vue = controle<QChartView>("graphique");
    QChart *graphique = vue->chart();
    auto *points = qobject_cast<QScatterSeries *>(graphique->series().at(1));
    QVERIFY(points);
    QWidget *surface = vue->viewport();
    // What the application does when the pointer rests: ask the view for its tooltip there.
    const auto reposer = [surface](QPoint ici) {
        QHelpEvent demande(QEvent::ToolTip, ici, surface->mapToGlobal(ici));
        QApplication::sendEvent(surface, &demande);
    };
    const QPoint sur =
        vue->mapFromScene(graphique->mapToPosition(points->at(point), points)) + QPoint(3, 0);
    QTest::mouseMove(surface, sur);
    QTRY_COMPARE(QToolTip::text(), bulle);
    reposer(sur);
    QCOMPARE(QToolTip::text(), bulle);
    QCOMPARE(graphique->toolTip(), bulle); // what the view shows when the pointer rests

    const QPoint ailleurs = vue->mapFromScene(graphique->plotArea().bottomRight()) - QPoint(5, 5);
    QTest::mouseMove(surface, ailleurs);
    QCOMPARE(graphique->toolTip(), QString());
}

// Whatever the screen, the window opens inside its available area, and so do its buttons.
void TestFenetreCarnet::tientDansLEcran()
{
    QVERIFY(test::afficher(*m_fenetre));
    const QRect zone = m_fenetre->screen()->availableGeometry();
    // The buttons of each page in turn, with those below the pages.
    auto *pages = controle<QTabWidget>("pages");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QVERIFY2(zone.contains(m_fenetre->frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2 dans %3 × %4")
                                .arg(m_fenetre->frameGeometry().width())
                                .arg(m_fenetre->frameGeometry().height())
                                .arg(zone.width())
                                .arg(zone.height())));
        for (const QPushButton *b : m_fenetre->findChildren<QPushButton *>()) {
            if (!b->isVisibleTo(m_fenetre.get())) {
                continue; // on the other page
            }
            const QRect place(b->mapToGlobal(QPoint(0, 0)), b->size());
            QVERIFY2(zone.contains(place) && m_fenetre->rect().contains(b->geometry()) &&
                         b->isVisible() && b->width() >= b->minimumSizeHint().width(),
                     qPrintable(b->text()));
        }
        test::capturer(*m_fenetre, QStringLiteral("carnet-%1-page%2").arg(nomEcran()).arg(page), 1);
    }
}

// A long name is cut at the end in the list, whole in its tooltip; the figures stay in view.
void TestFenetreCarnet::nomsLongs()
{
    const QString nom = QStringLiteral("Anne-Charlotte-Marie-Sophie de La Tour d'Auvergne et "
                                       "de Montmorency-Laval du Pin de Saint-Exupéry");
    ajouter(nom, {4.5});
    const auto *eleves = controle<QTableWidget>("eleves");
    QCOMPARE(eleves->item(0, 0)->data(Qt::ToolTipRole).toString(), nom);
    QVERIFY(eleves->columnWidth(0) < eleves->fontMetrics().horizontalAdvance(nom));
    QVERIFY(eleves->columnWidth(0) >=
            eleves->fontMetrics().horizontalAdvance(QStringLiteral("Marie-Ch")));
    QCOMPARE(eleves->horizontalScrollBar()->maximum(), 0);
    for (int c = 1; c < eleves->columnCount(); ++c) {
        QVERIFY2(eleves->columnViewportPosition(c) + eleves->columnWidth(c) <=
                     eleves->viewport()->width(),
                 qPrintable(eleves->horizontalHeaderItem(c)->text()));
        QVERIFY(eleves->columnWidth(c) >= eleves->horizontalHeader()->sectionSizeHint(c));
        QVERIFY(eleves->columnWidth(c) >=
                eleves->fontMetrics().horizontalAdvance(eleves->item(0, c)->text()));
    }
    test::capturer(*m_fenetre, QStringLiteral("carnet-nom-long-%1").arg(nomEcran()), 1);
}

// The scripted class of five on «La classe»: each child's cells with their marks, painted in their
// colours; the class's line; «À aider» with its reasons, the most at risk first; the class's
// slowest numbers with their words.
void TestFenetreCarnet::laClasse()
{
    ouvrirLaClasse();
    QVERIFY(test::afficher(*m_fenetre));
    auto *grille = controle<QTableWidget>("grille");
    QVERIFY(grille && grille->isVisible());
    QCOMPARE(colonne(grille, 0), QStringList({"Ali", "Bea", "Chloé", "Dan", "Emma", "La classe"}));
    QCOMPARE(ligneDe(grille, 1), QStringList({"Bea", date(1, 600), "6", "4", "→", "2 s (6)",
                                              "3 s (6)", "10 s (6) ▲▲", "12 s (6) ▲▲", "—", "—"}));
    QCOMPARE(ligneDe(grille, 2).mid(3),
             QStringList({"3", "↘", "2,5 s (6)", "3 s (6)", "4 s (6)", "5 s (6)", "—", "—"}));
    QCOMPARE(ligneDe(grille, 3).mid(1, 4), QStringList({date(12, 0), "0", "5", "→"}));
    QCOMPARE(ligneDe(grille, 3)[6], QStringLiteral("4,5 s (6) ▲"));
    QCOMPARE(ligneDe(grille, 4).mid(4, 4),
             QStringList({"—", "pas assez (1)", "—", "pas assez (1)"}));
    QCOMPARE(ligneDe(grille, 5).mid(5),
             QStringList({"2 s", "3 s", "4 s · 1 ▲▲", "5 s · 1 ▲▲", "—", "—"}));
    QCOMPARE(grille->item(2, 4)->toolTip(),
             QStringLiteral("3 dernières séries : 3 par minute ; les 3 d'avant : 6"));
    QCOMPARE(grille->item(1, 7)->toolTip(),
             QStringLiteral("Bea, 70 à 79 : 10 s en médiane sur 6 exercices (la classe 4 s : "
                            "2,5 fois)"));

    // As painted: red, amber, grey and the plain background, each where the marks say.
    grille->clearSelection();
    grille->setCurrentItem(nullptr);
    const QImage capture =
        test::capturer(*m_fenetre, QStringLiteral("carnet-la-classe-%1").arg(nomEcran()), 1);
    const auto teinte = [&](int ligne, int colonne) {
        grille->scrollToItem(grille->item(ligne, colonne));
        const QImage vue = test::capturer(*m_fenetre, QStringLiteral("carnet-la-classe-cases"), 1);
        return test::couleurAu(vue, *m_fenetre, *grille->viewport(),
                               grille->visualItemRect(grille->item(ligne, colonne)).topLeft() +
                                   QPoint(2, 2));
    };
    QCOMPARE(teinte(1, 7), QColor(255, 160, 160));                   // Bea, 70 à 79
    QCOMPARE(teinte(3, 6), QColor(255, 214, 150));                   // Dan, 17 à 69
    QCOMPARE(teinte(4, 5), QColor(228, 228, 228));                   // Emma, pas assez
    QCOMPARE(teinte(2, 5), grille->palette().color(QPalette::Base)); // Chloé's 1,25 fois
    Q_UNUSED(capture);

    const auto *aAider = controle<QListWidget>("aAider");
    QStringList lignes;
    for (int i = 0; i < aAider->count(); ++i) {
        lignes << aAider->item(i)->text();
    }
    QCOMPARE(lignes, QStringList({"Chloé — rendement en baisse : 3 par minute (avant 6)",
                                  "Chloé — 80 à 99 : 2 exercices sur 6 non réussis",
                                  "Bea — 70 à 79 : 10 s (la classe 4 s)",
                                  "Bea — 80 à 99 : 12 s (la classe 5 s)"}));
    const auto *nombres = controle<QTableWidget>("nombresClasse");
    QCOMPARE(colonne(nombres, 0), QStringList({"85", "75", "30", "5"}));
    QCOMPARE(ligneDe(nombres, 0),
             QStringList({"85", "quatre-vingt-cinq", "5 s", "1 enfant sur 4"}));
    QCOMPARE(ligneDe(nombres, 1)[3], QStringLiteral("2 enfants sur 5"));
}

// Every column sorts, either way, the class's line staying last; a double click on a child, in
// the grid or in «À aider», opens that child's page.
void TestFenetreCarnet::laClasseTrieEtOuvreUnEnfant()
{
    ouvrirLaClasse();
    QVERIFY(test::afficher(*m_fenetre));
    auto *grille = controle<QTableWidget>("grille");
    grille->sortByColumn(7, Qt::DescendingOrder); // 70 à 79, the slowest first
    QCOMPARE(colonne(grille, 0), QStringList({"Bea", "Ali", "Chloé", "Dan", "Emma", "La classe"}));
    grille->sortByColumn(7, Qt::AscendingOrder);
    QCOMPARE(colonne(grille, 0), QStringList({"Emma", "Ali", "Chloé", "Dan", "Bea", "La classe"}));
    grille->sortByColumn(2, Qt::AscendingOrder); // series in the last 7 days
    QCOMPARE(colonne(grille, 0).first(2), QStringList({"Dan", "Emma"}));
    QCOMPARE(colonne(grille, 0).last(), QStringLiteral("La classe"));
    grille->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(colonne(grille, 0), QStringList({"Emma", "Dan", "Chloé", "Bea", "Ali", "La classe"}));

    auto *pages = controle<QTabWidget>("pages");
    // The class's line is no child.
    emit grille->cellDoubleClicked(5, 0);
    QCOMPARE(pages->currentIndex(), 0);
    emit grille->cellDoubleClicked(2, 3);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0)
                 .at(controle<QTableWidget>("eleves")->currentRow()),
             QStringLiteral("Chloé"));
    QCOMPARE(controle<QTableWidget>("series")->rowCount(), 6);

    pages->setCurrentIndex(0);
    auto *aAider = controle<QListWidget>("aAider");
    emit aAider->itemDoubleClicked(aAider->item(2));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(colonne(controle<QTableWidget>("series"), 4), QStringList(6, "4"));
}

// The period applies to the overview and to the child's page.
void TestFenetreCarnet::laPeriode()
{
    ouvrirLaClasse();
    QVERIFY(test::afficher(*m_fenetre));
    auto *periode = controle<QComboBox>("periode");
    QCOMPARE(periode->currentText(), QStringLiteral("tout"));
    periode->setCurrentIndex(periode->findText(QStringLiteral("cette semaine")));
    auto *grille = controle<QTableWidget>("grille");
    QCOMPARE(ligneDe(grille, 1).mid(2), QStringList({"6", "—", "—", "—", "—", "—", "—", "—", "—"}));
    QCOMPARE(controle<QListWidget>("aAider")->item(0)->text(),
             QStringLiteral("Personne pour l'instant."));
    controle<QTabWidget>("pages")->setCurrentIndex(1);
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0).front(), QStringLiteral("Ali"));
    QCOMPARE(controle<QTableWidget>("series")->rowCount(), 0);
    QCOMPARE(colonne(controle<QTableWidget>("groupes"), 1), QStringList(6, "0"));
    periode->setCurrentIndex(periode->findText(QStringLiteral("ce mois")));
    QCOMPARE(controle<QTableWidget>("series")->rowCount(), 6);
    QCOMPARE(ligneDe(grille, 1)[7], QStringLiteral("10 s (6) ▲▲"));
}

void TestFenetreCarnet::exporterLaClasseEtSesRegles()
{
    ouvrirLaClasse();
    m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("classe.csv"));
    const std::size_t demandes = m_banc.boites.fichiers.size();
    const std::size_t messages = m_banc.boites.messages.size();
    controle<QPushButton>("exporterClasse")->click();
    QCOMPARE(m_banc.boites.fichiers.size(), demandes + 1);
    QFile f(m_banc.boites.fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    QCOMPARE(lignes.size(), 7);
    QVERIFY(lignes[0].endsWith("80 à 99;les centaines;les milliers;à aider\r"));
    QVERIFY2(lignes[3].startsWith("Chloé;") &&
                 lignes[3].endsWith(";\"rendement en baisse : 3 par minute (avant 6) ; 80 à 99 "
                                    ": 2 exercices sur 6 non réussis\"\r"),
             lignes[3].constData());
    QCOMPARE(
        controle<QLabel>("etat")->text(),
        QStringLiteral("Fichier écrit : %1").arg(QDir::toNativeSeparators(m_banc.boites.fichier)));

    controle<QPushButton>("regles")->click();
    QCOMPARE(m_banc.boites.messages.size(), messages + 1);
    QVERIFY(m_banc.boites.messages.back().texte.contains(
        QStringLiteral("une sorte de nombres à 2 fois la médiane de la classe ou plus ; 30 % ou "
                       "plus des exercices d'une sorte non réussis ; le rendement médian des 3 "
                       "dernières séries plus de 20 % sous celui des 3 d'avant ; aucune série "
                       "depuis 14 jours ou plus.")));
}

// The class's median rate by week, and each child's line on request.
void TestFenetreCarnet::laCourbeDeLaClasse()
{
    ouvrirLaClasse();
    QVERIFY(test::afficher(*m_fenetre));
    auto *pages = controle<QTabWidget>("pages");
    pages->setCurrentIndex(2);
    const auto lignes = [this] {
        return controle<QChartView>("graphiqueClasse")->chart()->series();
    };
    QCOMPARE(lignes().size(), 1);
    const auto *classe = qobject_cast<QLineSeries *>(lignes().front());
    QCOMPARE(classe->name(), QStringLiteral("La classe"));
    QCOMPARE(classe->points(), QList<QPointF>({{0, 5}, {1, 5}, {2, 4.5}, {3, 2}}));
    auto *semaines = qobject_cast<QCategoryAxis *>(
        controle<QChartView>("graphiqueClasse")->chart()->axes(Qt::Horizontal).front());
    QCOMPARE(semaines->categoriesLabels(), QStringList({"01/12", "08/12", "15/12", "22/12"}));

    controle<QCheckBox>("chaqueEnfant")->setChecked(true);
    QCOMPARE(lignes().size(), 6);
    QStringList noms;
    for (const QAbstractSeries *l : lignes()) {
        noms << l->name();
    }
    QCOMPARE(noms, QStringList({"La classe", "Ali", "Bea", "Chloé", "Dan", "Emma"}));
    QCOMPARE(qobject_cast<QLineSeries *>(lignes().at(4))->points(),
             QList<QPointF>({{0, 5}, {1, 5}})); // Dan, no week after his absence
    QVERIFY(controle<QChartView>("graphiqueClasse")->chart()->legend()->isVisible());
    test::capturer(*m_fenetre, QStringLiteral("carnet-courbe-de-la-classe-%1").arg(nomEcran()), 1);

    // This week: Emma's series alone.
    controle<QComboBox>("periode")->setCurrentIndex(0);
    QCOMPARE(lignes().size(), 2);
    QCOMPARE(qobject_cast<QLineSeries *>(lignes().front())->points(), QList<QPointF>({{0, 2}}));
}

// A new name follows the name box's rule; a name the class has already, whatever its case, offers
// to merge the two children, naming both with their series.
void TestFenetreCarnet::renommerEtReunir()
{
    QVERIFY(test::afficher(*m_fenetre));
    auto *eleves = controle<QTableWidget>("eleves");
    m_banc.boites.reponses = {QStringLiteral("  Léo\tMartin ")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(m_banc.boites.questions.back().invite, QStringLiteral("Le nouveau nom de Léa :"));
    QCOMPARE(m_banc.boites.questions.back().defaut, QStringLiteral("Léa"));
    QCOMPARE(colonne(eleves, 0), QStringList({"Léo Martin", "Tom"}));
    QCOMPARE(colonne(eleves, 1), QStringList({"3", "1"}));
    QCOMPARE(eleveSelectionne(), QStringLiteral("Léo Martin"));
    QCOMPARE(m_banc.boites.confirmations.size(), 0U);

    // «tom» is Tom: refused, nothing changes; accepted, one child with the four series.
    m_banc.boites.reponses = {QStringLiteral("tom")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(m_banc.boites.confirmations.size(), 1U);
    QCOMPARE(m_banc.boites.confirmations.back().texte,
             QStringLiteral("La classe a déjà Tom. Réunir les 3 séries de Léo Martin et la série "
                            "de Tom sous le nom Tom ?"));
    QCOMPARE(colonne(eleves, 0), QStringList({"Léo Martin", "Tom"}));
    m_banc.boites.confirmationAcceptee = true;
    m_banc.boites.reponses = {QStringLiteral(" TOM")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(colonne(eleves, 0), QStringList{"Tom"});
    QCOMPARE(colonne(eleves, 1), QStringList{"4"});
    QCOMPARE(m_consultation->series(QStringLiteral("Tom")).size(), 4);
    QCOMPARE(m_consultation->exercices(QStringLiteral("Tom")).size(), 10U);
    // Another case of one's own name is a new spelling, no merge.
    m_banc.boites.reponses = {QStringLiteral("TOM")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(colonne(eleves, 0), QStringList{"TOM"});
    QCOMPARE(m_banc.boites.confirmations.size(), 2U);
    // Cancelled: nothing.
    controle<QPushButton>("renommer")->click();
    QCOMPARE(colonne(eleves, 0), QStringList{"TOM"});
}

void TestFenetreCarnet::unNomVideEstRefuse_data()
{
    QTest::addColumn<QString>("tape");
    QTest::newRow("des blancs") << QStringLiteral("   ");
    QTest::newRow("des caractères de contrôle") << QStringLiteral("\x1b\x7f\x01");
}

void TestFenetreCarnet::unNomVideEstRefuse()
{
    QFETCH(QString, tape);
    QVERIFY(test::afficher(*m_fenetre));
    const std::size_t messages = m_banc.boites.messages.size();
    m_banc.boites.reponses = {tape};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(m_banc.boites.messages.size(), messages + 1);
    QCOMPARE(m_banc.boites.messages.back().texte,
             QStringLiteral("Le nom est vide : tapez au moins une lettre."));
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0), QStringList({"Léa", "Tom"}));
}

// One series to another child (a new one, or one of the class whatever the case), or erased
// with its exercises after a confirmation naming it.
void TestFenetreCarnet::deplacerEtEffacerUneSerie()
{
    QVERIFY(test::afficher(*m_fenetre));
    auto *series = controle<QTableWidget>("series");
    auto *deplacer = controle<QPushButton>("deplacerSerie");
    QVERIFY(!deplacer->isEnabled());
    series->selectRow(0); // Léa's latest, rate 5
    QVERIFY(deplacer->isEnabled());
    const QString quand = series->item(0, 0)->text();
    m_banc.boites.reponses = {QStringLiteral("tom ")};
    deplacer->click();
    QCOMPARE(m_banc.boites.questions.back().invite,
             QStringLiteral("À qui est la série de Léa du %1 ?").arg(quand));
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 1), QStringList({"2", "2"}));
    QCOMPARE(eleveSelectionne(), QStringLiteral("Léa"));
    QCOMPARE(colonne(series, 4), QStringList({"3,5", "2"}));
    QCOMPARE(m_consultation->exercices(QStringLiteral("Tom")).size(), 3U);

    series->selectRow(1);
    auto *effacer = controle<QPushButton>("effacerSerie");
    const QString premiere = series->item(1, 0)->text();
    const std::size_t confirmations = m_banc.boites.confirmations.size();
    effacer->click(); // refused
    QCOMPARE(m_banc.boites.confirmations.size(), confirmations + 1);
    QCOMPARE(m_banc.boites.confirmations.back().texte,
             QStringLiteral("Effacer la série de Léa du %1 ? Elle sera perdue.").arg(premiere));
    QCOMPARE(series->rowCount(), 2);
    m_banc.boites.confirmationAcceptee = true;
    series->selectRow(1);
    effacer->click();
    QCOMPARE(colonne(series, 4), QStringList({"3,5"}));
    QCOMPARE(exercicesDansLeFichier(chemin()), 10 - 3); // the series of rate 2 and its three
    QVERIFY(!effacer->isEnabled());
}

// The child's account on A4 portrait: its name, the period, the chart with the rates written
// with the decimal comma, every row of its series, its kinds of numbers and its slowest numbers
// with their words, as the child's page shows them.
// The child's account on one or two pages: every cell of the kinds of numbers and of the slowest
// numbers, the most recent series that fit, and a line for the older ones, which only the chart
// draws. Léa's three series; a child with one series more than the table holds; one with 333.
void TestFenetreCarnet::imprimerLeBilan_data()
{
    QTest::addColumn<int>("ajoutees");  // series of a child added first; none: Léa's own three
    QTest::addColumn<QString>("reste"); // the line under the series; none when all are listed
    QTest::newRow("3 series, all listed") << 0 << QString();
    QTest::newRow("25 series, one left to the chart")
        << 25
        << QStringLiteral("… et une série plus ancienne de la période, dans la courbe ci-dessus.");
    QTest::newRow("333 series, 309 left to the chart")
        << 333
        << QStringLiteral(
               "… et 309 séries plus anciennes de la période, dans la courbe ci-dessus.");
}

void TestFenetreCarnet::imprimerLeBilan()
{
    QFETCH(int, ajoutees);
    QFETCH(QString, reste);
    if (ajoutees > 0) {
        QList<double> rendements;
        for (int i = 0; i < ajoutees; ++i) {
            rendements << 1 + i % 7 * 0.5;
        }
        ajouter(QStringLiteral("Aline"), rendements);
    }
    QVERIFY(test::afficher(*m_fenetre));
    const std::vector<test::Page> pages = imprimer("imprimerBilan", 595.276, 841.89);
    QVERIFY2(!pages.empty() && pages.size() <= 2, qPrintable(QString::number(pages.size())));
    QString texte;
    for (const test::Page &p : pages) {
        texte += p.texte;
    }
    const QString eleve = eleveSelectionne();
    QVERIFY2(texte.contains(QStringLiteral("Bilan de %1").arg(eleve)), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Période : tout")));
    QVERIFY(texte.contains(QStringLiteral("Rendement par minute de %1").arg(eleve)));
    QVERIFY(texte.contains(QStringLiteral("%1 — page %2 sur %2").arg(eleve).arg(pages.size())));
    static const QRegularExpression blancs(QStringLiteral("\\s"));
    const QString sansBlancs = QString(texte).remove(blancs);
    // The rows of the window's table the paper lists: the most recent ones.
    const auto *series = controle<QTableWidget>("series");
    QCOMPARE(series->rowCount(), std::max(ajoutees, 3));
    const int listees = reste.isEmpty() ? series->rowCount() : 24;
    for (const char *nom : {"series", "groupes", "lents"}) {
        const auto *table = controle<QTableWidget>(nom);
        QVERIFY(table->rowCount() > 0);
        for (int l = 0; l < (table == series ? listees : table->rowCount()); ++l) {
            for (const QString &cellule : ligneDe(table, l)) {
                // Whatever the spaces pdftotext reads between them: «7 s» comes back «7s».
                QVERIFY2(sansBlancs.contains(QString(cellule).remove(blancs)),
                         qPrintable(nom + (u' ' + cellule)));
            }
        }
    }
    // A table's title on the page of its first row.
    for (const test::Page &p : pages) {
        QCOMPARE(p.texte.contains(QStringLiteral("Les nombres difficiles")),
                 p.texte.contains(QStringLiteral("0 à 16")));
    }
    // The first series left out is not on paper; the line says how many are.
    if (listees < series->rowCount()) {
        QVERIFY2(!texte.contains(series->item(listees, 0)->text()),
                 qPrintable(series->item(listees, 0)->text()));
    }
    QCOMPARE(texte.contains(QStringLiteral("plus ancienne de la période")) ||
                 texte.contains(QStringLiteral("plus anciennes de la période")),
             !reste.isEmpty());
    if (!reste.isEmpty()) {
        QVERIFY2(QString(texte)
                     .replace(QLatin1Char('\n'), QLatin1Char(' '))
                     .simplified()
                     .contains(reste.normalized(QString::NormalizationForm_KC)),
                 qPrintable(texte));
    }
    if (ajoutees == 0) {
        QVERIFY(texte.contains(QStringLiteral("3,5"))); // a rate, as French writes it
        QVERIFY(texte.contains(QStringLiteral("soixante et onze")));
    }
    // Cancelled: nothing written.
    const QString avant = m_banc.boites.fichier;
    QVERIFY(QFile::remove(avant));
    m_banc.boites.fichier.clear();
    choisir("imprimerBilan", "enregistrer");
    QVERIFY(!QFile::exists(avant));
}

// The class's grid on A4 landscape: every child's line and every column's title, the titles
// again at the top of each page the grid runs onto; a class of 25 on two pages at most, a school's
// 60 on more.
void TestFenetreCarnet::imprimerLaClasse_data()
{
    QTest::addColumn<int>("enfants");
    QTest::addColumn<int>("pagesAuPlus");
    QTest::newRow("the scripted five") << 5 << 1;
    QTest::newRow("25 children") << 25 << 2;
    QTest::newRow("60 children, over pages") << 60 << 3;
}

void TestFenetreCarnet::imprimerLaClasse()
{
    QFETCH(int, enfants);
    QFETCH(int, pagesAuPlus);
    const QString fichier = m_dossier->filePath(QStringLiteral("classe.sqlite"));
    test::ecrireClasseScriptee(fichier);
    {
        carnet::Enregistreur enregistreur(fichier);
        for (int i = 5; i < enfants; ++i) {
            test::noterSerieScriptee(enregistreur, QStringLiteral("Élève %1").arg(i),
                                     test::MaintenantClasse - (i + 1) * 3600, 3,
                                     {{5, 2}, {30, 3}, {75, 6}, {85, 7}, {350, 9}, {4000, 11}});
        }
    }
    ouvrirSur(fichier, 0);
    QVERIFY(test::afficher(*m_fenetre));
    const std::vector<test::Page> pages = imprimer("imprimerClasse", 841.89, 595.276);
    QVERIFY2(!pages.empty() && pages.size() <= std::size_t(pagesAuPlus),
             qPrintable(QString::number(pages.size())));
    QCOMPARE(pages.size() > 1, enfants > 25);
    QString texte;
    for (const test::Page &p : pages) {
        texte += p.texte;
        QVERIFY2(p.texte.contains(QStringLiteral("Tendance")), qPrintable(p.texte));
    }
    const auto *grille = controle<QTableWidget>("grille");
    QCOMPARE(grille->rowCount(), enfants + 1); // and the class's line
    for (int l = 0; l < grille->rowCount(); ++l) {
        QVERIFY2(texte.contains(grille->item(l, 0)->text()), qPrintable(texte));
    }
    QVERIFY(texte.contains(QStringLiteral("La classe")));
}

// «Les nombres difficiles de la classe» become a worksheet: each of them on the child's page in
// the words of the class's spelling, slowest first, before the drawn ones, and in the key.
void TestFenetreCarnet::ficheDeLaClasse()
{
    ouvrirLaClasse();
    QVERIFY(test::afficher(*m_fenetre));
    const auto *nombres = controle<QTableWidget>("nombresClasse");
    QVERIFY(nombres->rowCount() > 0);
    QVERIFY(controle<QPushButton>("ficheClasse")->isEnabled());
    const std::vector<test::Page> pages = imprimer("ficheClasse", 595.276, 841.89);
    QVERIFY(pages.size() >= 2);
    const QString &fiche = pages.front().texte;
    const QString &corrige = pages.back().texte;
    for (int l = 0; l < nombres->rowCount(); ++l) {
        const QString chiffres = nombres->item(l, 0)->text();
        const QString mots = nombres->item(l, 1)->text();
        // Row l + 1 of the sheet is the number's words.
        const QRegularExpression ligne(QStringLiteral("^\\s*%1\\.\\s+%2\\s*$")
                                           .arg(l + 1)
                                           .arg(QRegularExpression::escape(mots)),
                                       QRegularExpression::MultilineOption);
        QVERIFY2(fiche.contains(ligne), qPrintable(mots + u'\n' + fiche));
        QVERIFY2(corrige.contains(chiffres), qPrintable(chiffres + u'\n' + corrige));
    }
}

void TestFenetreCarnet::versLImprimante_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("vers");
    QTest::addColumn<bool>("classe");
    QTest::newRow("the child's account, previewed") << "imprimerBilan"
                                                    << "apercu" << false;
    QTest::newRow("the child's account, printed") << "imprimerBilan"
                                                  << "imprimer" << false;
    QTest::newRow("the class's account, previewed") << "imprimerClasse"
                                                    << "apercu" << true;
    QTest::newRow("the class's account, printed") << "imprimerClasse"
                                                  << "imprimer" << true;
}

// The preview and the print dialog are handed the pages of the account that «Enregistrer en
// PDF…» writes: painted on a printer writing PDF, the same text page by page, on A4 in the
// account's orientation, under the account's title; a print cancelled paints nothing.
void TestFenetreCarnet::versLImprimante()
{
    QFETCH(QString, bouton);
    QFETCH(QString, vers);
    QFETCH(bool, classe);
    if (classe) {
        ouvrirLaClasse();
    }
    QVERIFY(test::afficher(*m_fenetre));
    const QByteArray nom = bouton.toLatin1();
    const double largeur = classe ? 841.89 : 595.276;
    const double hauteur = classe ? 595.276 : 841.89;
    const std::vector<test::Page> enregistrees = imprimer(nom.constData(), largeur, hauteur);
    QVERIFY(!enregistrees.empty());

    const QString pdf = m_dossier->filePath(QStringLiteral("imprimante.pdf"));
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    m_banc.boites.peripherique = &imprimante;
    m_banc.boites.impressionAcceptee = false;
    m_banc.boites.apercus.clear();
    m_banc.boites.impressions.clear();
    choisir(nom.constData(), vers.toLatin1().constData());
    const bool apercu = vers == QStringLiteral("apercu");
    if (!apercu) {
        // Cancelled: the dialog was shown, nothing went to the printer.
        QCOMPARE(m_banc.boites.impressions.size(), 1U);
        QVERIFY(!QFile::exists(pdf));
        m_banc.boites.impressionAcceptee = true;
        choisir(nom.constData(), vers.toLatin1().constData());
    }
    m_banc.boites.peripherique = nullptr;
    QVERIFY(imprimante.printerState() != QPrinter::Error);
    const std::vector<QString> &titres = apercu ? m_banc.boites.apercus : m_banc.boites.impressions;
    QVERIFY(!titres.empty());
    const QString titre = classe ? QStringLiteral("La classe")
                                 : QStringLiteral("Bilan de %1").arg(eleveSelectionne());
    QCOMPARE(titres.back(), titre);
    QVERIFY(m_banc.boites.messages.empty());

    const QString defaut = test::defautDuPdf(pdf, largeur, hauteur);
    QVERIFY2(defaut.isEmpty(), qPrintable(defaut));
    const std::vector<test::Page> imprimees = test::lirePages(pdf);
    QCOMPARE(imprimees.size(), enregistrees.size());
    for (std::size_t i = 0; i < imprimees.size(); ++i) {
        QCOMPARE(imprimees[i].texte, enregistrees[i].texte);
    }
    QVERIFY(imprimees.front().texte.contains(titre));
}

// With the program's own boxes, the preview is the printer's plug-in's, loaded when asked for,
// with every page of the account.
void TestFenetreCarnet::apercuDuModule()
{
    runtime::BoitesQt boites;
    m_fenetre.reset();
    QString erreur;
    classe::FenetreClasse *extension = classe::charger(erreur);
    QVERIFY2(extension, qPrintable(erreur));
    m_fenetre.reset(extension->creer(nullptr, *m_consultation, boites, m_hote));
    controle<QTabWidget>("pages")->setCurrentIndex(1);
    QVERIFY(test::afficher(*m_fenetre));
    int pages = -1;
    QString titre;
    QTimer::singleShot(0, m_fenetre.get(), [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("apercu") && w->isVisible()) {
                titre = w->windowTitle();
                pages = w->findChild<QPrintPreviewWidget *>()->pageCount();
                qobject_cast<QDialog *>(w)->reject();
            }
        }
    });
    choisir("imprimerBilan", "apercu");
    QCOMPARE(titre, QStringLiteral("Aperçu — Bilan de %1").arg(eleveSelectionne()));
    QVERIFY(pages >= 1);
    m_fenetre.reset();
}

// Reading a school's server (here a second record book reached as a server is, with this
// computer's book beside it): the choice of the whole school or one class of its list, the
// computer's first, and every page reading that class alone.
void TestFenetreCarnet::uneClasseDeLEcole()
{
    const QString fichier = m_dossier->filePath(QStringLiteral("ecole.sqlite"));
    test::ecrireClasseScriptee(fichier);
    {
        carnet::Enregistreur enregistreur(fichier);
        noterSerie(enregistreur, QStringLiteral("Zoé"), test::MaintenantClasse - 7200, 3, {{5, 2}});
    }
    const QString connexion = QStringLiteral("ecole");
    QVERIFY(carnet::ouvrirBase(fichier, connexion).ok);
    {
        QSqlQuery q(QSqlDatabase::database(connexion));
        QVERIFY(q.exec(QStringLiteral("UPDATE eleves SET classe = 'CE 1'")));
        QVERIFY(q.exec(QStringLiteral("UPDATE eleves SET classe = 'CP 2' WHERE nom = 'Zoé'")));
    }
    m_fenetre.reset();
    m_consultation.emplace(connexion, QStringLiteral("ecole.lan/tivarel"),
                           std::make_unique<carnet::Consultation>(chemin()));
    m_consultation->choisirClasse(QStringLiteral("CE 1"));
    QString erreur;
    classe::FenetreClasse *extension = classe::charger(erreur);
    QVERIFY2(extension, qPrintable(erreur));
    m_fenetre.reset(extension->creer(nullptr, *m_consultation, m_banc.boites, m_hote));
    QVERIFY(test::afficher(*m_fenetre));
    auto *ecole = controle<QComboBox>("ecole");
    QVERIFY(ecole && ecole->isVisible());
    QStringList choix;
    for (int i = 0; i < ecole->count(); ++i) {
        choix << ecole->itemText(i);
    }
    QCOMPARE(choix, QStringList({"toute l'école", "CE 1", "CP 2"}));
    QCOMPARE(ecole->currentText(), QStringLiteral("CE 1"));
    auto *grille = controle<QTableWidget>("grille");
    QCOMPARE(colonne(grille, 0), QStringList({"Ali", "Bea", "Chloé", "Dan", "Emma", "La classe"}));
    test::capturer(*m_fenetre, QStringLiteral("carnet-une-classe-de-l-ecole"), 1);
    ecole->setCurrentIndex(2);
    QCOMPARE(m_fenetre->windowTitle(),
             QStringLiteral("Carnet de la classe — CP 2 (serveur ecole.lan/tivarel)"));
    QCOMPARE(colonne(grille, 0), QStringList({"Zoé", "La classe"}));
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0), QStringList{"Zoé"});
    // A name of another class is met all the same: the merge is asked for, not made unawares.
    controle<QTabWidget>("pages")->setCurrentIndex(1);
    m_banc.boites.reponses = {QStringLiteral("ali")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(m_banc.boites.confirmations.size(), 1U);
    QCOMPARE(m_banc.boites.confirmations.back().texte,
             QStringLiteral("La classe a déjà Ali. Réunir la série de Zoé et les 6 séries de Ali "
                            "sous le nom Ali ?"));
    QCOMPARE(m_consultation->series(QStringLiteral("Zoé")).size(), 1);
    ecole->setCurrentIndex(0);
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0),
             QStringList({"Ali", "Bea", "Chloé", "Dan", "Emma", "Zoé"}));
    m_fenetre.reset();
    m_consultation.reset();

    // This computer's own book: no choice of class.
    ouvrir();
    QVERIFY(test::afficher(*m_fenetre));
    QVERIFY(!controle<QComboBox>("ecole")->isVisible());
}

// The server out of reach: each correction done here says it will be made there later; none
// says so when no server waits for it.
void TestFenetreCarnet::uneRetoucheEnAttente()
{
    QVERIFY(test::afficher(*m_fenetre));
    m_banc.boites.reponses = {QStringLiteral("Léna")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(m_banc.boites.messages.size(), 0U);
    m_consultation->differerPourLeServeur();
    m_banc.boites.reponses = {QStringLiteral("Léa")};
    controle<QPushButton>("renommer")->click();
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0), QStringList({"Léa", "Tom"}));
    m_banc.boites.confirmationAcceptee = true;
    controle<QTableWidget>("series")->selectRow(0);
    controle<QPushButton>("effacerSerie")->click();
    QCOMPARE(m_banc.boites.messages.size(), 2U);
    for (const auto &message : m_banc.boites.messages) {
        QCOMPARE(message.texte,
                 QStringLiteral("Le serveur de l'école est hors d'atteinte : ce changement est "
                                "fait dans le carnet de cet ordinateur, et il sera fait sur le "
                                "serveur dès qu'il sera joignable."));
    }
}

QTEST_MAIN(TestFenetreCarnet)
#include "test_fenetre_carnet.moc"
