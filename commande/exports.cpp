// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/exports.h"

#include <QBuffer>
#include <QDir>

#include <algorithm>

#include "carnet/apercu.h"
#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "commande/commande.h"
#include "ecole/envoi.h"
#include "ecole/lecture.h"
#include "ecole/serveur.h"
#include "runtime/qt/reglages.h"
#include "runtime/runtime.h"

namespace tivarel::commande {

namespace {

// How long an export waits for what this computer still has to send.
constexpr auto AttenteEnvoi = std::chrono::seconds(10);

void dire(std::ostream &erreurs, const QString &message)
{
    ecrire(erreurs, QStringLiteral("tivarel : ") + message + QLatin1Char('\n'));
}

int echec(std::ostream &erreurs, const QString &message)
{
    dire(erreurs, message);
    return MauvaiseUtilisation;
}

// The export's text. The overview counts every series, at the computer's time, with the thresholds
// of the settings, as the carnet window opens on it.
QByteArray csvDe(ExportCarnet quoi, const carnet::Consultation &consultation)
{
    switch (quoi) {
    case ExportCarnet::Series:
        return carnet::seriesCsv(consultation);
    case ExportCarnet::Exercices:
        return carnet::exercicesCsv(consultation);
    case ExportCarnet::Classe:
    case ExportCarnet::Bilan:
        break;
    }
    const runtime::DateLocale maintenant = runtime::CalendrierSysteme().maintenant();
    return carnet::classeCsv(carnet::apercu(consultation, maintenant.utc, maintenant.decalage,
                                            carnet::Periode::Tout,
                                            carnet::seuilsDesReglages(*reglages::ouvrir())));
}

// The child of the account as the record book spells it («léa» is Léa); none when the book does
// not know the child.
std::optional<QString> eleveDuCarnet(const carnet::Consultation &consultation, const QString &nom)
{
    for (const carnet::Eleve &e : consultation.eleves()) {
        if (carnet::memeEleve(e.nom, nom)) {
            return e.nom;
        }
    }
    return std::nullopt;
}

// The child's account as PDF; nothing when it is written, else why not.
std::optional<QString> ecrireBilan(const QString &fichier, const QString &eleve,
                                   const carnet::Consultation &consultation, const PdfDeBilan &pdf,
                                   std::ostream &sortie)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    if (const std::optional<QString> raison = pdf(consultation, eleve, tampon)) {
        return raison;
    }
    return ecrireVers(fichier, tampon.data(), sortie);
}

// Writes one export; nothing when it is written, else why not.
std::optional<QString> ecrireExport(const Export &e, const carnet::Consultation &consultation,
                                    const QString &eleve, const PdfDeBilan &pdf,
                                    std::ostream &sortie)
{
    if (e.quoi == ExportCarnet::Bilan) {
        return ecrireBilan(e.fichier, eleve, consultation, pdf, sortie);
    }
    return ecrireVers(e.fichier, csvDe(e.quoi, consultation), sortie);
}

} // namespace

std::optional<QString> ecrireVers(const QString &fichier, const QByteArray &octets,
                                  std::ostream &sortie)
{
    if (fichier != SortieStandard) {
        if (const std::optional<QString> raison = carnet::ecrireFichier(fichier, octets)) {
            return QStringLiteral("le fichier %1 ne peut pas être écrit : %2.")
                .arg(QDir::toNativeSeparators(fichier), *raison);
        }
        return std::nullopt;
    }
    sortie.write(octets.constData(), octets.size());
    sortie.flush();
    if (!sortie) {
        return QStringLiteral("la sortie standard ne peut pas être écrite.");
    }
    return std::nullopt;
}

int exporterCarnet(const QList<Export> &exports, std::ostream &sortie, std::ostream &erreurs,
                   const DemandeBilan &bilan, const QString &carnet)
{
    // With a school's server: what this computer holds goes first, then the whole class is read.
    const ecole::Configuration serveur = ecole::configuration();
    if (serveur.adresse) {
        ecole::Envoi envoi(carnet, *serveur.adresse, ecole::montreSysteme());
        envoi.vider(AttenteEnvoi);
    }
    const ecole::Lecture lecture = ecole::ouvrirLecture(carnet, serveur, ecole::DelaiLecture);
    const carnet::Consultation &consultation = *lecture.consultation;
    const carnet::Ouverture &ouverture = lecture.ouverture;
    if (!ouverture.ok) {
        return echec(erreurs, ouverture.message);
    }
    if (!ouverture.message.isEmpty()) {
        // A damaged file was set aside: the export goes on from the new, empty record book.
        dire(erreurs, ouverture.message);
    }
    // A child the book does not know: a wrong value on the line, and nothing written.
    const bool avecBilan = std::any_of(exports.begin(), exports.end(), [](const Export &e) {
        return e.quoi == ExportCarnet::Bilan;
    });
    const std::optional<QString> eleve =
        avecBilan ? eleveDuCarnet(consultation, bilan.eleve) : QString();
    if (!eleve) {
        return mauvaiseUtilisation(erreurs,
                                   QStringLiteral("« %1 » n'est pas dans le carnet de la classe.")
                                       .arg(carnet::nomEleve(bilan.eleve)));
    }
    int statut = Reussite;
    for (const Export &e : exports) {
        if (const std::optional<QString> raison =
                ecrireExport(e, consultation, *eleve, bilan.pdf, sortie)) {
            statut = echec(erreurs, *raison);
        }
    }
    if (!lecture.message.isEmpty()) {
        // This computer's series were written; the rest of the class could not be read.
        dire(erreurs, lecture.message);
        return statut == Reussite ? ServeurHorsDAtteinte : statut;
    }
    return statut;
}

} // namespace tivarel::commande
