// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/enregistreur.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "carnet/base.h"

namespace tivarel::carnet {

namespace {

// A null QString binds as NULL: an empty text is still a text.
QString texte(const QString &valeur)
{
    return valeur.isNull() ? QStringLiteral("") : valeur;
}

// Runs the prepared query; its error in `erreur` when it fails.
bool executer(QSqlQuery &requete, QSqlError &erreur)
{
    if (requete.exec()) {
        return true;
    }
    erreur = requete.lastError();
    return false;
}

bool mettreAJour(QSqlDatabase &base, const FinSerie &chiffres, QSqlError &erreur)
{
    QSqlQuery requete(base);
    requete.prepare(QStringLiteral(
        "UPDATE series SET reussis = :reussis, secondes = :secondes, rendement = :rendement, "
        "revision = revision + 1 WHERE id = :id"));
    requete.bindValue(QStringLiteral(":reussis"), chiffres.reussis);
    requete.bindValue(QStringLiteral(":secondes"), static_cast<qint64>(chiffres.secondes));
    requete.bindValue(QStringLiteral(":rendement"), chiffres.rendement);
    requete.bindValue(QStringLiteral(":id"), chiffres.serie);
    return executer(requete, erreur);
}

bool inserer(QSqlDatabase &base, const Exercice &e, QSqlError &erreur)
{
    QSqlQuery requete(base);
    requete.prepare(QStringLiteral(
        "INSERT INTO exercices (id, serie, numero, nombre, reussi, secondes, frappes) "
        "VALUES (:id, :serie, :numero, :nombre, :reussi, :secondes, :frappes)"));
    requete.bindValue(QStringLiteral(":id"), e.id);
    requete.bindValue(QStringLiteral(":serie"), e.serie);
    requete.bindValue(QStringLiteral(":numero"), e.numero);
    requete.bindValue(QStringLiteral(":nombre"), e.nombre);
    requete.bindValue(QStringLiteral(":reussi"), e.reussi ? 1 : 0);
    requete.bindValue(QStringLiteral(":secondes"), e.secondes);
    requete.bindValue(QStringLiteral(":frappes"), e.frappes);
    return executer(requete, erreur);
}

} // namespace

Ecrivain::Ecrivain(QString chemin)
    : m_chemin(std::move(chemin)), m_connexion(nomDeConnexion("ecriture"))
{
}

Ecrivain::~Ecrivain() = default;

void Ecrivain::fermer()
{
    if (m_ouvert) {
        fermerBase(m_connexion);
        m_ouvert = false;
    }
}

// The file is opened on the first event, on this worker's thread; a file that cannot be used is
// not tried again in this session (the drill goes on without it).
bool Ecrivain::ouvert()
{
    if (!m_essaye) {
        m_essaye = true;
        const Ouverture ouverture = ouvrirBase(m_chemin, m_connexion);
        m_ouvert = ouverture.ok;
        if (!ouverture.message.isEmpty()) {
            m_dernierProbleme = ouverture.message;
            emit probleme(ouverture.message);
        }
    }
    return m_ouvert;
}

bool Ecrivain::ecrire(const std::function<bool(QSqlDatabase &, QSqlError &)> &etapes)
{
    if (!ouvert()) {
        return false;
    }
    QSqlDatabase base = QSqlDatabase::database(m_connexion);
    QSqlError erreur;
    if (commencerEcriture(base) && etapes(base, erreur) && base.commit()) {
        emit ecrit();
        return true;
    }
    if (erreur.type() == QSqlError::NoError) {
        erreur = base.lastError();
    }
    const QString message = QStringLiteral("Le carnet de la classe %1 n'a pas pu enregistrer la "
                                           "série : %2.")
                                .arg(m_chemin, raison(erreur));
    base.rollback();
    if (message != m_dernierProbleme) {
        m_dernierProbleme = message;
        emit probleme(message);
    }
    return false;
}

void Ecrivain::commencer(const Serie &s)
{
    ecrire([&s](QSqlDatabase &base, QSqlError &erreur) {
        QSqlQuery requete(base);
        requete.prepare(QStringLiteral(
            "INSERT INTO series (id, eleve, debut_utc, decalage, minimum, maximum, reussis, "
            "secondes, rendement, poste, orthographe, pays) VALUES (:id, :eleve, :debut_utc, "
            ":decalage, :minimum, :maximum, :reussis, :secondes, :rendement, :poste, "
            ":orthographe, :pays)"));
        requete.bindValue(QStringLiteral(":id"), s.id);
        requete.bindValue(QStringLiteral(":eleve"), nomEleve(s.eleve));
        requete.bindValue(QStringLiteral(":debut_utc"), static_cast<qint64>(s.debutUtc));
        requete.bindValue(QStringLiteral(":decalage"), s.decalage);
        requete.bindValue(QStringLiteral(":minimum"), s.minimum);
        requete.bindValue(QStringLiteral(":maximum"), s.maximum);
        requete.bindValue(QStringLiteral(":reussis"), s.reussis);
        requete.bindValue(QStringLiteral(":secondes"), static_cast<qint64>(s.secondes));
        requete.bindValue(QStringLiteral(":rendement"), s.rendement);
        requete.bindValue(QStringLiteral(":poste"), texte(s.poste));
        requete.bindValue(QStringLiteral(":orthographe"), texte(s.orthographe));
        requete.bindValue(QStringLiteral(":pays"), texte(s.pays));
        return executer(requete, erreur);
    });
}

void Ecrivain::noter(const Exercice &exercice, const FinSerie &chiffres)
{
    ecrire([&](QSqlDatabase &base, QSqlError &erreur) {
        return inserer(base, exercice, erreur) && mettreAJour(base, chiffres, erreur);
    });
}

void Ecrivain::terminer(const FinSerie &fin)
{
    ecrire([&fin](QSqlDatabase &base, QSqlError &erreur) {
        return (!fin.enCours || inserer(base, *fin.enCours, erreur)) &&
               mettreAJour(base, fin, erreur);
    });
}

Enregistreur::Enregistreur(const QString &chemin, QObject *parent)
    : QObject(parent), m_chemin(chemin), m_ecrivain(new Ecrivain(chemin))
{
    m_fil.setObjectName(QStringLiteral("carnet"));
    m_ecrivain->moveToThread(&m_fil);
    connect(m_ecrivain, &Ecrivain::ecrit, this, &Enregistreur::ecrit);
    connect(m_ecrivain, &Ecrivain::probleme, this,
            [this](const QString &message) { m_probleme = message; });
    m_fil.start();
}

Enregistreur::~Enregistreur()
{
    // Queued after every event handed over, so those are all written first (a bare quit() would
    // leave the loop before the events still waiting).
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain] {
        e->fermer();
        QThread::currentThread()->quit();
    });
    m_fil.wait();
    delete m_ecrivain;
}

void Enregistreur::commencer(const Serie &serie)
{
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain, serie] { e->commencer(serie); });
}

void Enregistreur::noter(const Exercice &exercice, const FinSerie &chiffres)
{
    QMetaObject::invokeMethod(
        m_ecrivain, [e = m_ecrivain, exercice, chiffres] { e->noter(exercice, chiffres); });
}

void Enregistreur::terminer(const FinSerie &fin)
{
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain, fin] { e->terminer(fin); });
}

void Enregistreur::attendre()
{
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the event loop owns the call
    QMetaObject::invokeMethod(
        m_ecrivain, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace tivarel::carnet
