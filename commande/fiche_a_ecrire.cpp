// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/fiche_a_ecrire.h"

#include <QBuffer>
#include <QDate>
#include <QRegularExpression>

#include <tuple>

#include "commande/commande.h"
#include "commande/exports.h"
#include "commande/liste_des_nombres.h"

namespace tivarel::commande {

namespace {

// A whole number of at most 18 digits, within its bounds; none, with the message, otherwise.
std::optional<std::uint64_t> entier(const QString &valeur, const QString &option, std::uint64_t de,
                                    std::uint64_t a, std::ostream &erreurs)
{
    // The pattern decides what is a number, because toULongLong gives 0 for text it cannot
    // convert: with --graine, whose lower bound is 0, « abc » would otherwise pass as the seed 0.
    // Eighteen digits also fit in 64 bits, so the conversion cannot overflow.
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,18}$"));
    const std::uint64_t n = valeur.toULongLong();
    if (!chiffres.match(valeur).hasMatch() || n < de || n > a) {
        mauvaiseUtilisation(erreurs,
                            QStringLiteral("valeur « %1 » pour --%2 : un nombre entier "
                                           "de %3 à %4.")
                                .arg(valeur, option, QString::number(de), QString::number(a)));
        return std::nullopt;
    }
    return n;
}

} // namespace

// Works in three stages: each given option is checked into the description `d`, the sheet is
// painted into memory, then the bytes are written. The first refusal returns at once, before
// anything is painted. `pdf` must hold a function, since it is called without a test.
int ecrireFiche(const OptionsFiche &options, const PdfDeFiche &pdf, std::ostream &sortie,
                std::ostream &erreurs)
{
    fiches::DescriptionFiche d;
    // Eighteen nines, the largest value that the pattern of entier() lets through, so both limits
    // agree.
    constexpr std::uint64_t PlusGrandeGraine = 999'999'999'999'999'999;
    // `borne` points into `d`: a bound that was not given keeps the description's default, and the
    // cast to int comes after entier() has held the value within the table's bounds.
    for (const auto &[valeur, option, borne] :
         {std::tuple{&options.de, QStringLiteral("de"), &d.minimum},
          std::tuple{&options.a, QStringLiteral("a"), &d.maximum}}) {
        if (valeur->isNull()) {
            continue;
        }
        const std::optional<std::uint64_t> n =
            entier(*valeur, option, fiches::PlusPetitNombre, fiches::PlusGrandNombre, erreurs);
        if (!n) {
            return MauvaiseUtilisation;
        }
        *borne = static_cast<int>(*n);
    }
    // --de alone above the default end: the range goes on to the end of the table.
    if (options.a.isNull() && d.minimum > d.maximum) {
        d.maximum = fiches::PlusGrandNombre;
    }
    // Once the range has been widened above, this is reached only when --a was given: --de 20 --a
    // 10 stops here.
    if (d.minimum > d.maximum) {
        return mauvaiseUtilisation(
            erreurs, QStringLiteral("--de %1 dépasse --a %2.").arg(d.minimum).arg(d.maximum));
    }
    if (!options.combien.isNull()) {
        const std::optional<std::uint64_t> combien =
            entier(options.combien, QStringLiteral("combien"), fiches::MoinsDeNombres,
                   fiches::PlusDeNombres, erreurs);
        if (!combien) {
            return MauvaiseUtilisation;
        }
        d.combien = static_cast<int>(*combien);
    }
    if (!options.exercice.isNull()) {
        // Capitals are folded, so « Lire » reads as « lire ».
        const std::optional<fiches::Exercice> e =
            fiches::exerciceDe(options.exercice.toCaseFolded().toStdString());
        if (!e) {
            return mauvaiseUtilisation(
                erreurs, QStringLiteral("valeur inconnue « %1 » pour --exercice (lire ou ecrire).")
                             .arg(options.exercice));
        }
        d.exercice = *e;
    }
    if (!options.orthographe.isNull()) {
        const std::optional<numbers::Orthographe> o =
            orthographeDeLaLigne(options.orthographe, erreurs);
        // orthographeDeLaLigne has already written the message, so only the status is left to
        // return; the country below works the same way.
        if (!o) {
            return MauvaiseUtilisation;
        }
        d.orthographe = *o;
    }
    if (!options.pays.isNull()) {
        const std::optional<numbers::Pays> p = paysDeLaLigne(options.pays, erreurs);
        if (!p) {
            return MauvaiseUtilisation;
        }
        d.pays = *p;
    }
    // The seed goes into the description whether drawn or given, so the painter receives it in
    // both cases. Here 0 is an ordinary seed and absence is told by a null text.
    if (options.graine.isNull()) {
        runtime::GenerateurAleatoire hasard;
        d.graine = fiches::tirerGraine(hasard);
    } else {
        const std::optional<std::uint64_t> graine =
            entier(options.graine, QStringLiteral("graine"), 0, PlusGrandeGraine, erreurs);
        if (!graine) {
            return MauvaiseUtilisation;
        }
        d.graine = *graine;
    }
    d.date = QDate::currentDate();

    // Painting into memory first means that a failure of the painter leaves the destination file
    // or the standard output untouched.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    // The optional holds the reason of a failure, so an empty one means success; ecrireVers below
    // follows the same convention.
    if (const std::optional<QString> raison = pdf(d, tampon)) {
        ecrire(erreurs, QStringLiteral("tivarel : %1\n").arg(*raison));
        return MauvaiseUtilisation;
    }
    if (const std::optional<QString> raison = ecrireVers(options.fichier, tampon.data(), sortie)) {
        ecrire(erreurs, QStringLiteral("tivarel : %1\n").arg(*raison));
        return MauvaiseUtilisation;
    }
    return Reussite;
}

} // namespace tivarel::commande
