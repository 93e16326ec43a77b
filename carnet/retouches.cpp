// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's corrections of the record book: a child renamed or two merged, one series given to
// another child or erased, a child's records erased. Each is one transaction, on the file or the
// school's server alike, and is made again in the computer's own book when reading a server; made
// while the server is out of reach, it waits in the computer's book, in a queue that the sending
// empties on the server (ecole/), with the same statements.
#include "carnet/consultation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <utility>

namespace tivarel::carnet {

namespace {

using Valeurs = QList<std::pair<QString, QString>>;
using Etapes = QList<std::pair<QString, Valeurs>>;

// The statements of a correction, in their order; the last one counts the series it changed.
Etapes etapesDe(const Retouche &r)
{
    const QString sujet = QStringLiteral(":sujet");
    const QString cible = QStringLiteral(":cible");
    switch (r.sorte) {
    case Retouche::Sorte::Renommer:
        return {// The new name takes the old one's place in each class's list.
                {QStringLiteral("INSERT INTO eleves (classe, nom) SELECT classe, :cible FROM "
                                "eleves AS e WHERE nom = :sujet AND NOT EXISTS (SELECT 1 FROM "
                                "eleves WHERE classe = e.classe AND nom = :deja)"),
                 {{cible, r.cible}, {sujet, r.sujet}, {QStringLiteral(":deja"), r.cible}}},
                {QStringLiteral("DELETE FROM eleves WHERE nom = :sujet"), {{sujet, r.sujet}}},
                {QStringLiteral("UPDATE series SET eleve = :cible WHERE eleve = :sujet"),
                 {{cible, r.cible}, {sujet, r.sujet}}}};
    case Retouche::Sorte::DeplacerSerie:
        return {{QStringLiteral("UPDATE series SET eleve = :cible WHERE id = :sujet"),
                 {{cible, r.cible}, {sujet, r.sujet}}}};
    case Retouche::Sorte::EffacerSerie:
        return {{QStringLiteral("DELETE FROM exercices WHERE serie = :sujet"), {{sujet, r.sujet}}},
                {QStringLiteral("DELETE FROM series WHERE id = :sujet"), {{sujet, r.sujet}}}};
    case Retouche::Sorte::EffacerEleve:
        return {{QStringLiteral("DELETE FROM exercices WHERE serie IN (SELECT id FROM series "
                                "WHERE eleve = :sujet)"),
                 {{sujet, r.sujet}}},
                {QStringLiteral("DELETE FROM eleves WHERE nom = :sujet"), {{sujet, r.sujet}}},
                {QStringLiteral("DELETE FROM series WHERE eleve = :sujet"), {{sujet, r.sujet}}}};
    }
    return {};
}

// The names of the sorts in the queue, in the order of Retouche::Sorte.
constexpr std::array<const char *, 4> Sortes = {"renommer", "deplacer-serie", "effacer-serie",
                                                "effacer-eleve"};

} // namespace

int retoucher(const QString &connexion, const Retouche &retouche, bool enFile, QSqlError *erreur)
{
    QSqlDatabase base = QSqlDatabase::database(connexion);
    if (!commencerEcriture(base, erreur)) {
        return -1;
    }
    Etapes etapes = etapesDe(retouche);
    if (enFile) {
        // First, so that the last statement is still the one that counts the series.
        etapes.push_front(
            {QStringLiteral("INSERT INTO retouches (numero, sorte, sujet, cible) SELECT "
                            "COALESCE(MAX(numero), 0) + 1, :sorte, :sujet, :cible FROM retouches"),
             {{QStringLiteral(":sorte"),
               QLatin1String(Sortes[static_cast<std::size_t>(retouche.sorte)])},
              {QStringLiteral(":sujet"), retouche.sujet},
              {QStringLiteral(":cible"), retouche.cible}}});
    }
    int lignes = 0;
    for (const auto &[sql, valeurs] : std::as_const(etapes)) {
        QSqlQuery requete(base);
        requete.prepare(sql);
        for (const auto &[nom, valeur] : valeurs) {
            // A null text would bind as NULL, which the queue's columns refuse.
            requete.bindValue(nom, valeur.isNull() ? QStringLiteral("") : valeur);
        }
        if (!requete.exec()) {
            if (erreur) {
                *erreur = requete.lastError();
            }
            base.rollback();
            return -1;
        }
        lignes = requete.numRowsAffected();
    }
    if (!base.commit()) {
        if (erreur) {
            *erreur = base.lastError();
        }
        base.rollback();
        return -1;
    }
    return lignes;
}

QList<std::pair<qint64, Retouche>> retouchesEnFile(const QString &connexion)
{
    QList<std::pair<qint64, Retouche>> file;
    QSqlQuery requete(QSqlDatabase::database(connexion));
    requete.setForwardOnly(true);
    requete.exec(
        QStringLiteral("SELECT numero, sorte, sujet, cible FROM retouches ORDER BY numero"));
    while (requete.next()) {
        const QString sorte = requete.value(1).toString();
        for (std::size_t s = 0; s < Sortes.size(); ++s) {
            if (sorte == QLatin1String(Sortes[s])) {
                file.push_back({requete.value(0).toLongLong(),
                                {static_cast<Retouche::Sorte>(s), requete.value(2).toString(),
                                 requete.value(3).toString()}});
            }
        }
    }
    return file;
}

int Consultation::retoucher(const Retouche &retouche)
{
    if (!m_ouverture.ok) {
        return -1;
    }
    const int lignes = carnet::retoucher(m_connexion, retouche, m_differe);
    if (lignes >= 0 && m_aussi && m_aussi->ouvrir().ok) {
        m_aussi->retoucher(retouche);
    }
    return lignes;
}

int Consultation::renommer(const QString &ancien, const QString &nouveau)
{
    return retoucher({Retouche::Sorte::Renommer, ancien, nouveau});
}

bool Consultation::deplacerSerie(const QString &serie, const QString &eleve)
{
    return retoucher({Retouche::Sorte::DeplacerSerie, serie, eleve}) == 1;
}

bool Consultation::effacerSerie(const QString &serie)
{
    return retoucher({Retouche::Sorte::EffacerSerie, serie, {}}) == 1;
}

int Consultation::effacer(const QString &eleve)
{
    return retoucher({Retouche::Sorte::EffacerEleve, eleve, {}});
}

} // namespace tivarel::carnet
