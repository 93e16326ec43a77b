// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/commande.h"

#include "commande/code_enseignant.h"
#include "commande/exports.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <string_view>
#include <utility>

#include "carnet/carnet.h"
#include "commande/fiche_a_ecrire.h"
#include "commande/liste_des_nombres.h"
#include "runtime/qt/conversions.h"

namespace tivarel::commande {

namespace {

const QCommandLineOption Aide({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Affiche cette aide et quitte."));
const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")},
                                 QStringLiteral("Affiche la version et quitte."));
const QCommandLineOption Nombres(
    QStringLiteral("nombres"),
    QStringLiteral("Écrit les nombres de 0 à 100000 en lettres, un par ligne (n à la ligne "
                   "n + 1), et quitte. Ne va pas avec --carnet-csv, --carnet-exercices-csv, "
                   "--classe-csv ni --bilan."));
const QCommandLineOption Orthographe(
    QStringLiteral("orthographe"),
    QStringLiteral(
        "Avec --nombres ou --fiche : « traditionnelle » (vingt et un, deux cents, par défaut) ou "
        "« rectifiée » (vingt-et-un, deux-cents, l'orthographe de 1990), avec ou sans "
        "majuscules et accents."),
    QStringLiteral("traditionnelle|rectifiee"), QStringLiteral("traditionnelle"));
const QCommandLineOption Pays(
    QStringLiteral("pays"),
    QStringLiteral(
        "Avec --nombres ou --fiche : « france » (soixante-dix, quatre-vingts, quatre-vingt-dix, "
        "par défaut), « belgique » (septante, quatre-vingts, nonante) ou « suisse » "
        "(septante, huitante, nonante), avec ou sans majuscules."),
    QStringLiteral("france|belgique|suisse"), QStringLiteral("france"));
const QCommandLineOption CarnetCsv(
    QStringLiteral("carnet-csv"),
    QStringLiteral("Écrit les séries du carnet de la classe dans FICHIER (CSV ; « - » : la "
                   "sortie standard) et quitte."),
    QStringLiteral("FICHIER"));
const QCommandLineOption CarnetExercicesCsv(
    QStringLiteral("carnet-exercices-csv"),
    QStringLiteral("Écrit les exercices du carnet de la classe dans FICHIER (CSV ; « - » : la "
                   "sortie standard) et quitte. Avec --carnet-csv, écrit les deux fichiers."),
    QStringLiteral("FICHIER"));

const QCommandLineOption Fiche(
    QStringLiteral("fiche"),
    QStringLiteral("Écrit une fiche de nombres à lire ou à écrire, avec son corrigé sur la "
                   "dernière page, dans FICHIER (PDF A4 ; « - » : la sortie standard) et quitte. "
                   "Ne va pas avec --nombres ni les exports du carnet (--bilan compris)."),
    QStringLiteral("FICHIER"));
const QCommandLineOption De(QStringLiteral("de"),
                            QStringLiteral("Avec --fiche : le plus petit nombre tiré, de 0 à "
                                           "99999 (0 par défaut)."),
                            QStringLiteral("N"));
const QCommandLineOption A(QStringLiteral("a"),
                           QStringLiteral("Avec --fiche : le plus grand nombre tiré, de 0 à 99999 "
                                          "(100 par défaut, 99999 si --de le dépasse)."),
                           QStringLiteral("M"));
const QCommandLineOption Combien(QStringLiteral("combien"),
                                 QStringLiteral("Avec --fiche : combien de nombres, de 10 à 40 "
                                                "(20 par défaut)."),
                                 QStringLiteral("K"));
const QCommandLineOption ExerciceFiche(
    QStringLiteral("exercice"),
    QStringLiteral("Avec --fiche : « lire » (les nombres en lettres, à écrire en chiffres, par "
                   "défaut) ou « ecrire » (les nombres en chiffres, à écrire en lettres)."),
    QStringLiteral("lire|ecrire"));
const QCommandLineOption
    Graine(QStringLiteral("graine"),
           QStringLiteral("Avec --fiche : la graine du tirage, écrite au bas de la fiche ; la même "
                          "graine donne la même fiche (tirée au hasard par défaut)."),
           QStringLiteral("S"));
const QCommandLineOption CodeEnseignant(
    QStringLiteral("code-enseignant"),
    QStringLiteral("Demande deux fois le code de l'enseignant (de 4 à 8 chiffres, qui ne "
                   "s'affichent pas ; sans terminal, deux lignes de l'entrée standard), l'écrit "
                   "dans le fichier de l'école pour tous les comptes de l'ordinateur, et quitte. "
                   "En root seulement ; ne va avec aucune autre option."));

const QCommandLineOption ClasseCsv(
    QStringLiteral("classe-csv"),
    QStringLiteral("Écrit la vue d'ensemble de la classe dans FICHIER (CSV, une ligne par enfant "
                   "avec ses temps médians par sorte de nombres et « À aider » ; « - » : la "
                   "sortie standard) et quitte. Va avec --carnet-csv et --carnet-exercices-csv."),
    QStringLiteral("FICHIER"));

const QCommandLineOption BilanPdf(
    QStringLiteral("bilan"),
    QStringLiteral("Écrit le bilan de l'élève de --eleve (son nom, le graphique de son rendement, "
                   "ses séries, les nombres difficiles et les plus lents, sur toutes ses séries) "
                   "dans FICHIER (PDF A4 ; « - » : la sortie standard) et quitte. Va avec "
                   "--carnet-csv, --carnet-exercices-csv et --classe-csv."),
    QStringLiteral("FICHIER"));
const QCommandLineOption Eleve(
    QStringLiteral("eleve"),
    QStringLiteral("Avec --bilan : l'élève, tel que le carnet de la classe le nomme (sans égard "
                   "aux majuscules)."),
    QStringLiteral("NOM"));

// Qt's own options for the window (-platform offscreen, -style Fusion…): accepted and left to the
// QApplication.
QList<QCommandLineOption> optionsDeQt()
{
    QList<QCommandLineOption> options;
    for (const char *nom : {"platform", "display", "style", "stylesheet", "geometry",
                            "qwindowgeometry", "qwindowtitle", "qwindowicon", "session"}) {
        QCommandLineOption option(QString::fromLatin1(nom), QString(), QStringLiteral("valeur"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const char *nom : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(nom));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

// The help in French, whatever the language of Qt's own texts.
QString texteAide(const QList<QCommandLineOption> &options)
{
    QString texte = QStringLiteral("Utilisation : tivarel [OPTION]\n"
                                   "Tivarel, lecture des nombres en lettres (CP, CE).\n"
                                   "Sans option, ouvre la fenêtre de l'exercice. Avec --help "
                                   "ou --version, ne fait rien d'autre.\n\nOptions :\n");
    for (const QCommandLineOption &option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp)) {
            continue;
        }
        QStringList noms;
        for (const QString &nom : option.names()) {
            // A one-letter alias after a single dash; «--a», an option of its own, after two.
            noms << (nom.size() == 1 && option.names().size() > 1 ? QStringLiteral("-")
                                                                  : QStringLiteral("--")) +
                        nom;
        }
        QString entete = noms.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) {
            entete += QLatin1Char(' ') + option.valueName();
        }
        texte += QStringLiteral("  %1\n      %2\n").arg(entete, option.description());
    }
    return texte;
}

// Where an export goes, to tell two exports to one place: the standard output, or the file
// after links and «./».
QString destination(const QString &fichier)
{
    const QFileInfo info(fichier == SortieStandard ? QStringLiteral("/dev/stdout") : fichier);
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

} // namespace

int mauvaiseUtilisation(std::ostream &erreurs, const QString &raison)
{
    ecrire(erreurs, QStringLiteral("tivarel : %1\nEssayez « tivarel --help ».\n").arg(raison));
    return MauvaiseUtilisation;
}

Peinture peintureDemandee(int argc, const char *const *argv)
{
    const auto demande = [argc, argv](std::string_view option) {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument(argv[i]);
            // «--fiche», «-fiche», with its value after «=» or apart.
            const std::string_view sansTiret = argument.substr(argument.starts_with("--")  ? 2
                                                               : argument.starts_with('-') ? 1
                                                                                           : 0);
            if (sansTiret.size() < argument.size() && sansTiret.starts_with(option) &&
                (sansTiret.size() == option.size() || sansTiret[option.size()] == '=')) {
                return true;
            }
        }
        return false;
    };
    return demande("bilan")   ? Peinture::Scene
           : demande("fiche") ? Peinture::Polices
                              : Peinture::Aucune;
}

void ecrire(std::ostream &flux, const QString &texte)
{
    const QByteArray octets = runtime::octetsDe(texte);
    flux.write(octets.constData(), octets.size());
}

namespace {

const QList<QCommandLineOption> &lesOptions()
{
    static const QList<QCommandLineOption> options = {
        Aide,          Version,  Nombres,       Orthographe, Pays, CarnetCsv, CarnetExercicesCsv,
        ClasseCsv,     BilanPdf, Eleve,         Fiche,       De,   A,         Combien,
        ExerciceFiche, Graine,   CodeEnseignant};
    return options;
}

// The options that go with another one only.
const std::array<const QCommandLineOption *, 5> OptionsDeLaFiche{&De, &A, &Combien, &ExerciceFiche,
                                                                 &Graine};

// The line read; the status of a wrong use when it cannot be, with Qt's English said again in
// French.
std::optional<int> lire(QCommandLineParser &analyse, const QStringList &arguments,
                        std::ostream &erreurs)
{
    analyse.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    analyse.addOptions(lesOptions());
    analyse.addOptions(optionsDeQt());
    if (!analyse.parse(arguments)) {
        const QStringList inconnues = analyse.unknownOptionNames();
        const QString raison =
            inconnues.isEmpty()
                ? QStringLiteral("il manque la valeur d'une option.")
                : QStringLiteral("option inconnue « %1%2 ».")
                      .arg(inconnues.constFirst().size() == 1 ? QStringLiteral("-")
                                                              : QStringLiteral("--"),
                           inconnues.constFirst());
        return mauvaiseUtilisation(erreurs, raison);
    }
    if (!analyse.positionalArguments().isEmpty()) {
        return mauvaiseUtilisation(erreurs, QStringLiteral("argument inattendu « %1 ».")
                                                .arg(analyse.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

// The help and the version, which come before anything else.
std::optional<int> aideOuVersion(const QCommandLineParser &analyse, std::ostream &sortie)
{
    if (analyse.isSet(Aide)) {
        ecrire(sortie, texteAide(lesOptions()));
        return Reussite;
    }
    if (analyse.isSet(Version)) {
        ecrire(sortie, QStringLiteral("tivarel %1\n").arg(QStringLiteral(TIVAREL_VERSION)));
        return Reussite;
    }
    return std::nullopt;
}

QString nomDe(const QCommandLineOption &option)
{
    return QStringLiteral("--") + option.names().constFirst();
}

// An option given twice would leave one of its values undone.
std::optional<int> refuserLesDoublons(const QCommandLineParser &analyse, std::ostream &erreurs)
{
    for (const QCommandLineOption &option : lesOptions()) {
        if (!option.valueName().isEmpty() && analyse.values(option).size() > 1) {
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("%1 est donnée deux fois.").arg(nomDe(option)));
        }
    }
    return std::nullopt;
}

// The teacher's code, alone on its line.
int codeEnseignant(const QCommandLineParser &analyse, std::ostream &sortie, std::ostream &erreurs)
{
    for (const QCommandLineOption &option : lesOptions()) {
        if (option.names() != CodeEnseignant.names() && analyse.isSet(option)) {
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("--code-enseignant ne va pas avec %1 : lancez une "
                                        "commande après l'autre.")
                             .arg(nomDe(option)));
        }
    }
    return fixerCodeEnseignant(sortie, erreurs);
}

// The record book's exports asked for, in the order of the line, each with its option's name.
struct Exports
{
    QList<Export> liste;
    QStringList noms;
};

Exports exportsDemandes(const QCommandLineParser &analyse)
{
    const std::array<std::pair<const QCommandLineOption *, ExportCarnet>, 4> sortes{
        {{&CarnetCsv, ExportCarnet::Series},
         {&CarnetExercicesCsv, ExportCarnet::Exercices},
         {&ClasseCsv, ExportCarnet::Classe},
         {&BilanPdf, ExportCarnet::Bilan}}};
    Exports exports;
    for (const auto &[option, quoi] : sortes) {
        if (analyse.isSet(*option)) {
            exports.liste << Export{quoi, analyse.value(*option)};
            exports.noms << nomDe(*option);
        }
    }
    return exports;
}

// Options without their value, and options given without the one they go with, or with one
// they do not go with: a request would be left undone.
std::optional<int> refuserLesMelanges(const QCommandLineParser &analyse, const Exports &exports,
                                      std::ostream &erreurs)
{
    for (const QCommandLineOption *option :
         {&CarnetCsv, &CarnetExercicesCsv, &ClasseCsv, &BilanPdf, &Fiche}) {
        if (analyse.isSet(*option) && analyse.value(*option).isEmpty()) {
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("%1 attend un nom de fichier.").arg(nomDe(*option)));
        }
    }
    const bool fiche = analyse.isSet(Fiche);
    const bool nombres = analyse.isSet(Nombres);
    const QString raison =
        nombres && !exports.liste.isEmpty()
            // Two commands of different kinds (with «-», both on one standard output): a run each.
            ? QStringLiteral("--nombres ne va pas avec --carnet-csv, --carnet-exercices-csv, "
                             "--classe-csv ni --bilan : lancez une commande après l'autre.")
            : fiche && (nombres || !exports.liste.isEmpty())
                  ? QStringLiteral("--fiche ne va pas avec --nombres, --carnet-csv, "
                                   "--carnet-exercices-csv, --classe-csv ni --bilan : lancez une "
                                   "commande après l'autre.")
              : !nombres && !fiche && (analyse.isSet(Orthographe) || analyse.isSet(Pays))
                  ? QStringLiteral("--orthographe et --pays vont avec --nombres ou --fiche.")
              : analyse.isSet(Eleve) && !analyse.isSet(BilanPdf)
                  ? QStringLiteral("--eleve va avec --bilan.")
              : analyse.isSet(BilanPdf) && !analyse.isSet(Eleve)
                  ? QStringLiteral("--bilan attend l'élève : --eleve NOM.")
              : analyse.isSet(Eleve) && carnet::nomNettoye(analyse.value(Eleve)).isEmpty()
                  ? QStringLiteral("--eleve attend le nom d'un élève.")
                  : QString();
    if (!raison.isEmpty()) {
        return mauvaiseUtilisation(erreurs, raison);
    }
    if (!fiche) {
        for (const QCommandLineOption *option : OptionsDeLaFiche) {
            if (analyse.isSet(*option)) {
                return mauvaiseUtilisation(
                    erreurs, QStringLiteral("%1 va avec --fiche.").arg(nomDe(*option)));
            }
        }
    }
    return std::nullopt;
}

// Two exports to one place would leave one of them lost.
std::optional<int> refuserUnMemeEndroit(const Exports &exports, std::ostream &erreurs)
{
    for (qsizetype i = 0; i < exports.liste.size(); ++i) {
        for (qsizetype j = i + 1; j < exports.liste.size(); ++j) {
            const QString ou = destination(exports.liste[i].fichier);
            if (ou != destination(exports.liste[j].fichier)) {
                continue;
            }
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("%1 et %2 ne peuvent pas écrire %3.")
                             .arg(exports.noms[i], exports.noms[j],
                                  ou == destination(SortieStandard)
                                      ? QStringLiteral("toutes les deux sur la sortie standard")
                                      : QStringLiteral("dans le même fichier « %1 »")
                                            .arg(QDir::toNativeSeparators(ou))));
        }
    }
    return std::nullopt;
}

int exporter(const QCommandLineParser &analyse, const Exports &exports, const Papier &papier,
             std::ostream &sortie, std::ostream &erreurs)
{
    if (analyse.isSet(BilanPdf) && !papier.bilan) {
        return mauvaiseUtilisation(erreurs,
                                   QStringLiteral("les bilans ne peuvent pas être écrits ici."));
    }
    return exporterCarnet(exports.liste, sortie, erreurs,
                          {analyse.isSet(Eleve) ? analyse.value(Eleve) : QString(), papier.bilan});
}

int fiche(const QCommandLineParser &analyse, const PdfDeFiche &pdf, std::ostream &sortie,
          std::ostream &erreurs)
{
    if (!pdf) {
        return mauvaiseUtilisation(erreurs,
                                   QStringLiteral("les fiches ne peuvent pas être écrites ici."));
    }
    const auto valeur = [&analyse](const QCommandLineOption &option) {
        return analyse.isSet(option) ? analyse.value(option) : QString();
    };
    return ecrireFiche({analyse.value(Fiche), valeur(De), valeur(A), valeur(Combien),
                        valeur(ExerciceFiche), valeur(Orthographe), valeur(Pays), valeur(Graine)},
                       pdf, sortie, erreurs);
}

} // namespace

std::optional<int> executer(const QStringList &arguments, std::ostream &sortie,
                            std::ostream &erreurs, const Papier &papier)
{
    if (arguments.size() <= 1) {
        return std::nullopt;
    }
    QCommandLineParser analyse;
    if (const std::optional<int> statut = lire(analyse, arguments, erreurs)) {
        return statut;
    }
    if (const std::optional<int> statut = aideOuVersion(analyse, sortie)) {
        return statut;
    }
    // Every other request is done, or the line refused.
    if (const std::optional<int> statut = refuserLesDoublons(analyse, erreurs)) {
        return statut;
    }
    if (analyse.isSet(CodeEnseignant)) {
        return codeEnseignant(analyse, sortie, erreurs);
    }
    const Exports exports = exportsDemandes(analyse);
    if (const std::optional<int> statut = refuserLesMelanges(analyse, exports, erreurs)) {
        return statut;
    }
    if (const std::optional<int> statut = refuserUnMemeEndroit(exports, erreurs)) {
        return statut;
    }
    if (!exports.liste.isEmpty()) {
        return exporter(analyse, exports, papier, sortie, erreurs);
    }
    if (analyse.isSet(Fiche)) {
        return fiche(analyse, papier.fiche, sortie, erreurs);
    }
    if (analyse.isSet(Nombres)) {
        return ecrireNombres(analyse.value(Orthographe), analyse.value(Pays), sortie, erreurs);
    }
    return std::nullopt;
}

} // namespace tivarel::commande
