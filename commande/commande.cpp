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
#include <utility>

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
                   "n + 1), et quitte. Ne va pas avec --carnet-csv, --carnet-exercices-csv ni "
                   "--classe-csv."));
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
                   "Ne va pas avec --nombres ni les exports du carnet."),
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

void ecrire(std::ostream &flux, const QString &texte)
{
    const QByteArray octets = runtime::octetsDe(texte);
    flux.write(octets.constData(), octets.size());
}

std::optional<int> executer(const QStringList &arguments, std::ostream &sortie,
                            std::ostream &erreurs, const PdfDeFiche &fiche)
{
    if (arguments.size() <= 1) {
        return std::nullopt;
    }
    const QList<QCommandLineOption> options = {
        Aide,          Version, Nombres, Orthographe, Pays,    CarnetCsv,     CarnetExercicesCsv,
        ClasseCsv,     Fiche,   De,      A,           Combien, ExerciceFiche, Graine,
        CodeEnseignant};
    QCommandLineParser analyse;
    analyse.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    analyse.addOptions(options);
    analyse.addOptions(optionsDeQt());
    if (!analyse.parse(arguments)) {
        // Qt's own error text is in English: say it again in French.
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
    if (analyse.isSet(Aide)) {
        ecrire(sortie, texteAide(options));
        return Reussite;
    }
    if (analyse.isSet(Version)) {
        ecrire(sortie, QStringLiteral("tivarel %1\n").arg(QStringLiteral(TIVAREL_VERSION)));
        return Reussite;
    }
    // Every other request is done, or the line refused: an option given twice, or two that do not
    // go together, would leave one undone.
    for (const QCommandLineOption *option :
         {&Orthographe, &Pays, &CarnetCsv, &CarnetExercicesCsv, &ClasseCsv, &Fiche, &De, &A,
          &Combien, &ExerciceFiche, &Graine}) {
        if (analyse.values(*option).size() > 1) {
            return mauvaiseUtilisation(
                erreurs,
                QStringLiteral("--%1 est donnée deux fois.").arg(option->names().constFirst()));
        }
    }
    if (analyse.isSet(CodeEnseignant)) {
        for (const QCommandLineOption *option :
             {&Nombres, &Orthographe, &Pays, &CarnetCsv, &CarnetExercicesCsv, &ClasseCsv, &Fiche,
              &De, &A, &Combien, &ExerciceFiche, &Graine}) {
            if (analyse.isSet(*option)) {
                return mauvaiseUtilisation(
                    erreurs, QStringLiteral("--code-enseignant ne va pas avec --%1 : lancez une "
                                            "commande après l'autre.")
                                 .arg(option->names().constFirst()));
            }
        }
        return fixerCodeEnseignant(sortie, erreurs);
    }
    // The exports in the order of the line.
    const std::array<std::pair<const QCommandLineOption *, ExportCarnet>, 3> sortes{
        {{&CarnetCsv, ExportCarnet::Series},
         {&CarnetExercicesCsv, ExportCarnet::Exercices},
         {&ClasseCsv, ExportCarnet::Classe}}};
    QList<Export> exports;
    QStringList nomsDesExports;
    for (const auto &[option, quoi] : sortes) {
        if (analyse.isSet(*option)) {
            exports << Export{quoi, analyse.value(*option)};
            nomsDesExports << QStringLiteral("--") + option->names().constFirst();
        }
    }
    for (const QCommandLineOption *option : {&CarnetCsv, &CarnetExercicesCsv, &ClasseCsv, &Fiche}) {
        if (analyse.isSet(*option) && analyse.value(*option).isEmpty()) {
            return mauvaiseUtilisation(
                erreurs,
                QStringLiteral("--%1 attend un nom de fichier.").arg(option->names().constFirst()));
        }
    }
    if (analyse.isSet(Nombres) && !exports.isEmpty()) {
        // Two commands of different kinds (with «-», both on one standard output): a run each.
        return mauvaiseUtilisation(
            erreurs, QStringLiteral("--nombres ne va pas avec --carnet-csv, --carnet-exercices-csv "
                                    "ni --classe-csv : lancez une commande après l'autre."));
    }
    if (analyse.isSet(Fiche) && (analyse.isSet(Nombres) || !exports.isEmpty())) {
        return mauvaiseUtilisation(
            erreurs, QStringLiteral("--fiche ne va pas avec --nombres, --carnet-csv, "
                                    "--carnet-exercices-csv ni --classe-csv : lancez une commande "
                                    "après l'autre."));
    }
    if (!analyse.isSet(Nombres) && !analyse.isSet(Fiche) &&
        (analyse.isSet(Orthographe) || analyse.isSet(Pays))) {
        return mauvaiseUtilisation(
            erreurs, QStringLiteral("--orthographe et --pays vont avec --nombres ou --fiche."));
    }
    if (!analyse.isSet(Fiche)) {
        for (const QCommandLineOption *option : {&De, &A, &Combien, &ExerciceFiche, &Graine}) {
            if (analyse.isSet(*option)) {
                return mauvaiseUtilisation(
                    erreurs,
                    QStringLiteral("--%1 va avec --fiche.").arg(option->names().constFirst()));
            }
        }
    }
    // Two exports to one place would leave one of them lost.
    for (qsizetype i = 0; i < exports.size(); ++i) {
        for (qsizetype j = i + 1; j < exports.size(); ++j) {
            const QString ou = destination(exports[i].fichier);
            if (ou != destination(exports[j].fichier)) {
                continue;
            }
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("%1 et %2 ne peuvent pas écrire %3.")
                             .arg(nomsDesExports[i], nomsDesExports[j],
                                  ou == destination(SortieStandard)
                                      ? QStringLiteral("toutes les deux sur la sortie standard")
                                      : QStringLiteral("dans le même fichier « %1 »")
                                            .arg(QDir::toNativeSeparators(ou))));
        }
    }
    if (!exports.isEmpty()) {
        return exporterCarnet(exports, sortie, erreurs);
    }
    if (analyse.isSet(Fiche)) {
        if (!fiche) {
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("les fiches ne peuvent pas être écrites ici."));
        }
        const auto valeur = [&analyse](const QCommandLineOption &option) {
            return analyse.isSet(option) ? analyse.value(option) : QString();
        };
        return ecrireFiche({analyse.value(Fiche), valeur(De), valeur(A), valeur(Combien),
                            valeur(ExerciceFiche), valeur(Orthographe), valeur(Pays),
                            valeur(Graine)},
                           fiche, sortie, erreurs);
    }
    if (analyse.isSet(Nombres)) {
        return ecrireNombres(analyse.value(Orthographe), analyse.value(Pays), sortie, erreurs);
    }
    return std::nullopt;
}

} // namespace tivarel::commande
