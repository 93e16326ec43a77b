// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/envoi.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

#include "carnet/base.h"
#include "ecole/serveur.h"

namespace tivarel::ecole {

namespace {

// The series waiting: changed since the server last confirmed them, or with an exercise it has
// not confirmed.
const QString Attente =
    QStringLiteral("revision > envoyee OR id IN (SELECT serie FROM exercices WHERE envoye = 0)");

// The series sent per transaction: a long backlog goes in several, each acknowledged on its own.
constexpr int TailleLot = 100;

const QString ColonnesSerie =
    QStringLiteral("id, eleve, debut_utc, decalage, minimum, maximum, reussis, secondes, "
                   "rendement, poste, orthographe, pays, revision");
const QString ColonnesExercice =
    QStringLiteral("id, serie, numero, nombre, reussi, secondes, frappes");

// A row as read: its values in the order of its columns.
using Ligne = std::vector<QVariant>;

struct Lot
{
    std::vector<Ligne> series;
    std::vector<Ligne> exercices;
};

bool lire(QSqlQuery &requete, std::size_t colonnes, std::vector<Ligne> &lignes)
{
    if (!requete.exec()) {
        return false;
    }
    while (requete.next()) {
        Ligne ligne;
        for (std::size_t c = 0; c < colonnes; ++c) {
            ligne.push_back(requete.value(static_cast<int>(c)));
        }
        lignes.push_back(std::move(ligne));
    }
    return true;
}

// The values bound in the order of the columns (:0, :1…).
QString marques(const QString &colonnes)
{
    QStringList liste;
    for (qsizetype i = 0; i < colonnes.count(QLatin1Char(',')) + 1; ++i) {
        liste << QStringLiteral(":v%1").arg(i);
    }
    return liste.join(QStringLiteral(", "));
}

bool ecrire(QSqlQuery &requete, const Ligne &ligne)
{
    for (std::size_t c = 0; c < ligne.size(); ++c) {
        requete.bindValue(QStringLiteral(":v%1").arg(c), ligne[c]);
    }
    return requete.exec();
}

} // namespace

const Montre &montreSysteme()
{
    static const MontreSysteme montre;
    return montre;
}

int seriesEnAttente(QSqlDatabase &locale)
{
    QSqlQuery requete(locale);
    if (!requete.exec(QStringLiteral("SELECT COUNT(*) FROM series WHERE ") + Attente) ||
        !requete.next()) {
        return -1;
    }
    return requete.value(0).toInt();
}

Expediteur::Expediteur(QString chemin, Adresse adresse, const Montre &montre)
    : m_chemin(std::move(chemin)), m_adresse(std::move(adresse)), m_reprise(montre),
      m_locale(carnet::nomDeConnexion("envoi-local")),
      m_serveur(carnet::nomDeConnexion("envoi-serveur"))
{
}

Expediteur::~Expediteur() = default;

void Expediteur::fermer()
{
    if (m_localeOuverte) {
        carnet::fermerBase(m_locale);
        m_localeOuverte = false;
    }
    if (m_serveurOuvert) {
        carnet::fermerBase(m_serveur);
        m_serveurOuvert = false;
    }
    delete m_minuterie;
    m_minuterie = nullptr;
}

bool Expediteur::localeOuverte(QString &message)
{
    if (!m_localeOuverte) {
        const carnet::Ouverture ouverture = carnet::ouvrirBase(m_chemin, m_locale);
        m_localeOuverte = ouverture.ok;
        message = ouverture.message;
    }
    return m_localeOuverte;
}

bool Expediteur::serveurOuvert(QString &message)
{
    if (!m_serveurOuvert) {
        const Contact contact = contacter(m_adresse, m_serveur, DelaiEnvoi);
        m_serveurOuvert = contact.ok;
        message = contact.message;
    }
    return m_serveurOuvert;
}

// One transaction on the server for up to TailleLot series with their exercises waiting, then
// one on the local file marking what the server took.
bool Expediteur::envoyerLot(QSqlDatabase &locale, QSqlDatabase &serveur, bool &fini,
                            QString &message)
{
    Lot lot;
    {
        QSqlQuery series(locale);
        series.setForwardOnly(true);
        series.prepare(QStringLiteral("SELECT ") + ColonnesSerie +
                       QStringLiteral(" FROM series WHERE ") + Attente +
                       QStringLiteral(" ORDER BY debut_utc, id LIMIT %1").arg(TailleLot));
        QSqlQuery exercices(locale);
        exercices.setForwardOnly(true);
        exercices.prepare(QStringLiteral("SELECT ") + ColonnesExercice +
                          QStringLiteral(" FROM exercices WHERE envoye = 0 AND serie = :serie"));
        if (!lire(series, 13, lot.series)) {
            message = carnet::raison(series.lastError());
            return false;
        }
        for (const Ligne &s : lot.series) {
            exercices.bindValue(QStringLiteral(":serie"), s[0]);
            if (!lire(exercices, 7, lot.exercices)) {
                message = carnet::raison(exercices.lastError());
                return false;
            }
        }
    }
    fini = lot.series.empty();
    if (fini) {
        return true;
    }

    if (!serveur.transaction()) {
        message = raisonServeur(serveur.lastError(), m_adresse);
        return false;
    }
    QSqlQuery serie(serveur);
    serie.prepare(QStringLiteral("INSERT INTO series (") + ColonnesSerie +
                  QStringLiteral(") VALUES (") + marques(ColonnesSerie) +
                  QStringLiteral(") ON CONFLICT (id) DO UPDATE SET reussis = EXCLUDED.reussis, "
                                 "secondes = EXCLUDED.secondes, rendement = EXCLUDED.rendement, "
                                 "revision = EXCLUDED.revision WHERE series.revision < "
                                 "EXCLUDED.revision"));
    QSqlQuery exercice(serveur);
    exercice.prepare(QStringLiteral("INSERT INTO exercices (") + ColonnesExercice +
                     QStringLiteral(") VALUES (") + marques(ColonnesExercice) +
                     QStringLiteral(") ON CONFLICT (id) DO NOTHING"));
    bool ecrit = true;
    for (const Ligne &s : lot.series) {
        ecrit = ecrit && ecrire(serie, s);
    }
    for (const Ligne &e : lot.exercices) {
        ecrit = ecrit && ecrire(exercice, e);
    }
    if (!ecrit || !serveur.commit()) {
        const QSqlError erreur = serie.lastError().isValid()      ? serie.lastError()
                                 : exercice.lastError().isValid() ? exercice.lastError()
                                                                  : serveur.lastError();
        message = raisonServeur(erreur, m_adresse);
        serveur.rollback();
        return false;
    }

    // The revision read, not the current one: figures written meanwhile stay waiting.
    if (!carnet::commencerEcriture(locale)) {
        message = carnet::raison(locale.lastError());
        return false;
    }
    QSqlQuery marqueSerie(locale);
    marqueSerie.prepare(
        QStringLiteral("UPDATE series SET envoyee = :revision WHERE id = :id AND envoyee < "
                       ":revision"));
    QSqlQuery marqueExercice(locale);
    marqueExercice.prepare(QStringLiteral("UPDATE exercices SET envoye = 1 WHERE id = :id"));
    bool marque = true;
    for (const Ligne &s : lot.series) {
        marqueSerie.bindValue(QStringLiteral(":revision"), s[12]);
        marqueSerie.bindValue(QStringLiteral(":id"), s[0]);
        marque = marque && marqueSerie.exec();
    }
    for (const Ligne &e : lot.exercices) {
        marqueExercice.bindValue(QStringLiteral(":id"), e[0]);
        marque = marque && marqueExercice.exec();
    }
    if (!marque || !locale.commit()) {
        message = carnet::raison(locale.lastError());
        locale.rollback();
        return false;
    }
    return true;
}

Bilan Expediteur::conclure(bool joint, QString message)
{
    Bilan bilan{joint, -1, std::move(message)};
    if (m_localeOuverte) {
        QSqlDatabase locale = QSqlDatabase::database(m_locale, false);
        bilan.enAttente = seriesEnAttente(locale);
    }
    if (joint) {
        m_reprise.reussite();
    } else {
        m_reprise.echec();
    }
    emit termine(bilan);
    return bilan;
}

Bilan Expediteur::envoyer()
{
    QString message;
    if (!QFileInfo::exists(m_chemin)) {
        // No record book yet on this computer: nothing waits.
        return conclure(true, {});
    }
    if (!localeOuverte(message)) {
        return conclure(false, message);
    }
    // A connection kept from an earlier sending may have been cut (the server restarted): it is
    // opened again once before the sending counts as failed.
    const bool dejaOuvert = m_serveurOuvert;
    for (int essai = 0; essai < (dejaOuvert ? 2 : 1); ++essai) {
        if (!serveurOuvert(message)) {
            return conclure(false, message);
        }
        bool fini = false;
        bool reussi = true;
        {
            QSqlDatabase locale = QSqlDatabase::database(m_locale, false);
            QSqlDatabase serveur = QSqlDatabase::database(m_serveur, false);
            while (!fini && !arret && (reussi = envoyerLot(locale, serveur, fini, message))) {
            }
        }
        if (reussi) {
            return conclure(fini, message);
        }
        carnet::fermerBase(m_serveur);
        m_serveurOuvert = false;
    }
    return conclure(false, message);
}

void Expediteur::relancer()
{
    if (!m_minuterie) {
        m_minuterie = new QTimer(this);
        m_minuterie->setSingleShot(true);
        connect(m_minuterie, &QTimer::timeout, this, &Expediteur::relancer);
    }
    if (m_reprise.permise()) {
        envoyer();
    }
    // After a failure: back when the policy's delay is over.
    if (m_reprise.echecs() > 0) {
        m_minuterie->start(std::max(m_reprise.attente(), std::chrono::milliseconds(1)));
    }
}

Envoi::Envoi(const QString &chemin, const Adresse &adresse, const Montre &montre, QObject *parent)
    : QObject(parent), m_expediteur(new Expediteur(chemin, adresse, montre))
{
    m_fil.setObjectName(QStringLiteral("ecole"));
    m_expediteur->moveToThread(&m_fil);
    connect(m_expediteur, &Expediteur::termine, this, [this](const Bilan &bilan) {
        m_bilan = bilan;
        emit termine(bilan);
    });
    m_fil.start();
}

Envoi::~Envoi()
{
    m_expediteur->arret = true;
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur] {
        e->fermer();
        QThread::currentThread()->quit();
    });
    m_fil.wait();
    delete m_expediteur;
}

void Envoi::relancer()
{
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur] { e->relancer(); });
}

Bilan Envoi::vider(std::chrono::milliseconds delai)
{
    struct Attente
    {
        QSemaphore fait;
        Bilan bilan;
    };
    // Shared with the worker, which may still be sending when the wait is over.
    auto attente = std::make_shared<Attente>();
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the event loop owns the call
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur, attente] {
        attente->bilan = e->envoyer();
        attente->fait.release();
    });
    if (!attente->fait.tryAcquire(1, static_cast<int>(delai.count()))) {
        return {false, -1,
                QStringLiteral("le serveur n'a pas tout reçu dans les %1 secondes")
                    .arg(delai.count() / 1000)};
    }
    m_bilan = attente->bilan;
    return attente->bilan;
}

} // namespace tivarel::ecole
