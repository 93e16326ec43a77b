// SPDX-License-Identifier: GPL-3.0-or-later
#include "enregistrement/carnet_de_la_classe.h"

#include <QApplication>
#include <QDialog>
#include <QSysInfo>

#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "ecole/envoi.h"
#include "ecole/lecture.h"
#include "ecole/serveur.h"
#include "enregistrement/fenetre_classe.h"
#include "runtime/qt/conversions.h"
#include "runtime/qt/reglages.h"

namespace tivarel::enregistrement {

namespace {

// Long enough after the start for the window to be painted first.
constexpr auto DelaiReveil = std::chrono::seconds(2);
// How long the carnet waits for what this computer still has to send: with the reading's own
// connection (ecole::DelaiLecture at most), the carnet opens within 3 s whatever the server does.
constexpr auto DelaiAvantLecture = std::chrono::milliseconds(750);

// The class this computer belongs to, whose list the name box offers.
QString classeDuPoste()
{
    return reglages::ouvrir()->value(reglages::cle::Classe).toString();
}

} // namespace

CarnetDeLaClasse::CarnetDeLaClasse(runtime::Calendrier &calendrier, runtime::Boites &boites,
                                   QString chemin, const ecole::Montre *montre)
    : m_calendrier(calendrier), m_boites(boites), m_chemin(std::move(chemin)),
      m_montre(montre ? montre : &ecole::montreSysteme())
{
    m_envoi.setSingleShot(true);
    m_envoi.setInterval(0);
    QObject::connect(&m_envoi, &QTimer::timeout, [this] { envoyer(); });
    m_reveil.setSingleShot(true);
    QObject::connect(&m_reveil, &QTimer::timeout, [this] {
        if (ecole::Envoi *e = envoi()) {
            e->relancer();
        }
    });
    m_reveil.start(DelaiReveil);
}

CarnetDeLaClasse::~CarnetDeLaClasse()
{
    envoyer();
    // The writer goes first: what it still holds reaches the file; the sending stops after.
    m_enregistreur.reset();
    m_ecole.reset();
}

const ecole::Configuration &CarnetDeLaClasse::configurationEcole()
{
    if (!m_configurationEcole) {
        m_configurationEcole = ecole::configuration();
    }
    return *m_configurationEcole;
}

ecole::Envoi *CarnetDeLaClasse::envoi()
{
    if (!m_ecoleLue) {
        m_ecoleLue = true;
        const ecole::Configuration &serveur = configurationEcole();
        if (serveur.adresse) {
            m_ecole = std::make_unique<ecole::Envoi>(m_chemin, *serveur.adresse, *m_montre);
        }
    }
    return m_ecole.get();
}

carnet::Enregistreur &CarnetDeLaClasse::enregistreur()
{
    if (!m_enregistreur) {
        m_enregistreur = std::make_unique<carnet::Enregistreur>(m_chemin);
        if (ecole::Envoi *e = envoi()) {
            QObject::connect(m_enregistreur.get(), &carnet::Enregistreur::ecrit, e,
                             &ecole::Envoi::relancer);
        }
    }
    return *m_enregistreur;
}

QStringList CarnetDeLaClasse::eleves()
{
    // This computer's file only: a name box never waits for the network.
    carnet::Consultation consultation(m_chemin);
    QStringList noms;
    if (consultation.ouvrir().ok) {
        noms = consultation.classe(classeDuPoste());
    }
    return noms;
}

void CarnetDeLaClasse::commencer(const window::Debut &debut)
{
    const runtime::DateLocale date = m_calendrier.maintenant();
    carnet::Serie serie;
    serie.id = carnet::nouvelIdentifiant();
    serie.eleve = carnet::nomEleve(debut.nom);
    serie.debutUtc = date.utc;
    serie.decalage = date.decalage;
    serie.minimum = debut.minimum;
    serie.maximum = debut.maximum;
    serie.poste = QSysInfo::machineHostName();
    serie.orthographe = runtime::texteQt(numbers::nomDe(debut.orthographe));
    serie.pays = runtime::texteQt(numbers::nomDe(debut.pays));
    serie.dictee = debut.dictee;
    m_serie = serie.id;
    m_numero = 0;
    enregistreur().commencer(serie);
}

carnet::Exercice CarnetDeLaClasse::exercice(const window::Essai &essai, bool reussi)
{
    return {carnet::nouvelIdentifiant(),
            m_serie,
            ++m_numero,
            essai.nombre,
            reussi,
            essai.secondes,
            essai.frappes};
}

carnet::FinSerie CarnetDeLaClasse::chiffres(const window::Chiffres &chiffres) const
{
    return {m_serie, chiffres.reussis, chiffres.secondes, chiffres.rendement, {}};
}

void CarnetDeLaClasse::reussir(const window::Victoire &victoire)
{
    if (m_serie.isEmpty()) {
        return;
    }
    m_envoi.start();
    m_reussites.emplace_back(exercice(victoire.exercice, true), chiffres(victoire.chiffres));
}

void CarnetDeLaClasse::envoyer()
{
    for (const auto &[exercice, chiffres] : m_reussites) {
        enregistreur().noter(exercice, chiffres);
    }
    m_reussites.clear();
    m_envoi.stop();
}

void CarnetDeLaClasse::attendre()
{
    envoyer();
    enregistreur().attendre();
}

void CarnetDeLaClasse::terminer(const window::Fin &fin)
{
    if (m_serie.isEmpty()) {
        return;
    }
    carnet::FinSerie derniere = chiffres(fin.chiffres);
    if (fin.enCours) {
        derniere.enCours = exercice(*fin.enCours, false);
    }
    m_serie.clear();
    envoyer();
    enregistreur().terminer(derniere);
    direBlocage();
}

// Read on the writer's thread, after the start of the series just handed over, which is left out.
void CarnetDeLaClasse::consulter(carnet::Recherche recherche,
                                 std::function<void(carnet::Antecedents)> recu)
{
    recherche.sauf = m_serie;
    enregistreur().lire(
        [recherche, recu = std::move(recu), retour = &m_reponses](carnet::Consultation &lecteur) {
            QMetaObject::invokeMethod(
                retour, [recu, antecedents = lecteur.antecedents(recherche)] { recu(antecedents); },
                Qt::QueuedConnection);
        });
}

void CarnetDeLaClasse::eleves(std::function<void(QStringList)> recu)
{
    enregistreur().lire([recu = std::move(recu), retour = &m_reponses,
                         classe = classeDuPoste()](carnet::Consultation &lecteur) {
        const QStringList noms = lecteur.classe(classe);
        QMetaObject::invokeMethod(
            retour, [recu, noms] { recu(noms); }, Qt::QueuedConnection);
    });
}

// Once each time the file stops taking the series, after the window has ended the series (the
// child sees nothing of it while a series runs): why, and that the series wait in memory.
void CarnetDeLaClasse::direBlocage()
{
    const carnet::Enregistreur &e = *m_enregistreur;
    if (e.bloque().isEmpty() || e.blocages() == m_blocagesDits) {
        return;
    }
    m_blocagesDits = e.blocages();
    QTimer::singleShot(0, m_enregistreur.get(), [this, message = e.bloque()] {
        m_boites.message(message + QStringLiteral("\rLes séries sont gardées en mémoire et seront "
                                                  "écrites dès que le carnet pourra les recevoir, "
                                                  "si Tivarel n'est pas fermé d'ici là."),
                         carnet::Titre);
    });
}

void CarnetDeLaClasse::montrer(QWidget *parent)
{
    // With a school's server, the teacher waits for it (a few seconds at most): what this
    // computer still holds is sent first, then the whole class is read.
    const ecole::Configuration &serveur = configurationEcole();
    if (serveur.definie) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (ecole::Envoi *e = serveur.adresse ? envoi() : nullptr) {
        e->vider(DelaiAvantLecture);
    }
    const ecole::Lecture lecture =
        ecole::ouvrirLecture(m_chemin, serveur, ecole::DelaiLecture, classeDuPoste());
    if (serveur.definie) {
        QApplication::restoreOverrideCursor();
    }
    carnet::Consultation &consultation = *lecture.consultation;
    const carnet::Ouverture &ouverture = lecture.ouverture;
    const QString probleme = !ouverture.message.isEmpty() ? ouverture.message
                             : m_enregistreur             ? m_enregistreur->probleme()
                                                          : QString();
    if (!probleme.isEmpty()) {
        m_boites.message(probleme, carnet::Titre);
    }
    if (!lecture.message.isEmpty()) {
        m_boites.message(lecture.message, carnet::Titre);
    }
    if (!ouverture.ok) {
        return;
    }
    QString erreur;
    classe::FenetreClasse *extension = classe::charger(erreur);
    if (!extension) {
        m_boites.message(
            QStringLiteral("La fenêtre du carnet ne peut pas être chargée : %1").arg(erreur),
            carnet::Titre);
        return;
    }
    HoteDeLaClasse hote(m_calendrier);
    const std::unique_ptr<QDialog> fenetre(extension->creer(parent, consultation, m_boites, hote));
    fenetre->setWindowTitle(lecture.titre);
    fenetre->exec();
}

} // namespace tivarel::enregistrement
