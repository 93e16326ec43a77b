// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/lecture.h"

#include <QFileInfo>

#include "carnet/base.h"
#include "ecole/envoi.h"
#include "ecole/serveur.h"

namespace tivarel::ecole {

namespace {

using carnet::Titre;

// The series of this computer not yet on the server.
int attente(const QString &chemin)
{
    if (!QFileInfo::exists(chemin)) {
        // A record book that does not exist yet has nothing to send: the answer is 0, not the -1
        // kept for a file that cannot be read.
        return 0;
    }
    const QString connexion = carnet::nomDeConnexion("lecture-ecole");
    int series = -1;
    if (carnet::ouvrirBase(chemin, connexion).ok) {
        // The handle lives in this inner block so that it is gone before fermerBase closes the
        // connection: Qt does not want a connection removed while a QSqlDatabase still refers to
        // it.
        QSqlDatabase base = QSqlDatabase::database(connexion, false);
        series = seriesEnAttente(base);
    }
    carnet::fermerBase(connexion);
    return series;
}

} // namespace

// Gives a clause without capital or full stop, never empty; ouvrirLecture relies on that when it
// raises the first letter.
QString phraseAttente(int series)
{
    if (series < 0) {
        return QStringLiteral("le nombre de séries qui attendent d'être envoyées ne peut pas être "
                              "lu");
    }
    if (series == 0) {
        return QStringLiteral("aucune série n'attend d'être envoyée");
    }
    return series == 1 ? QStringLiteral("1 série attend d'être envoyée")
                       : QStringLiteral("%1 séries attendent d'être envoyées").arg(series);
}

// Tries the server first when there is an address, and falls back on the local file when contact
// fails. `serveur` is set on the first path only.
Lecture ouvrirLecture(const QString &chemin, const Configuration &configuration, int delai,
                      const QString &classe)
{
    Lecture lecture;
    lecture.titre = Titre;
    QString raison = configuration.erreur;
    if (configuration.adresse) {
        const QString connexion = carnet::nomDeConnexion("lecture-ecole");
        const Contact contact = contacter(*configuration.adresse, connexion, delai);
        if (contact.ok) {
            lecture.consultation = std::make_unique<carnet::Consultation>(
                connexion, configuration.adresse->description(),
                std::make_unique<carnet::Consultation>(chemin));
            lecture.ouverture = lecture.consultation->ouvrir();
            lecture.serveur = true;
            // The class is compared in the form nomEleve gives it, and chosen only if the server
            // lists it. This comes before the title, which names the class chosen.
            if (const QString sienne = carnet::nomEleve(classe);
                !classe.isEmpty() && lecture.consultation->classes().contains(sienne)) {
                lecture.consultation->choisirClasse(sienne);
            }
            lecture.titre = carnet::titreDuServeur(lecture.consultation->classeChoisie(),
                                                   configuration.adresse->description());
            return lecture;
        }
        raison = QStringLiteral("Le serveur du carnet %1 est hors d'atteinte : %2.")
                     .arg(configuration.adresse->description(), contact.message);
    }
    lecture.consultation = std::make_unique<carnet::Consultation>(chemin);
    lecture.ouverture = lecture.consultation->ouvrir();
    // Without a configured server, reading the local file is the normal case: no message, and the
    // plain title stays.
    if (configuration.definie) {
        lecture.consultation->differerPourLeServeur();
        QString suite = phraseAttente(attente(chemin));
        // With 0 waiting, «aucune série…» becomes «Aucune série…»; with 3, the leading digit is
        // unchanged.
        suite[0] = suite[0].toUpper();
        lecture.message = raison +
                          QStringLiteral(" Le carnet montre les séries de cet ordinateur "
                                         "seulement. ") +
                          suite + QLatin1Char('.');
        lecture.titre =
            QStringLiteral("%1 — cet ordinateur seulement (serveur hors d'atteinte)").arg(Titre);
    }
    return lecture;
}

} // namespace tivarel::ecole
