// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's corrections of the record book: a child renamed or two merged, one series given to
// another child or erased. Each is one transaction, on the file or the school's server alike, and
// is made again in the computer's own book when reading a server.
#include "carnet/consultation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace tivarel::carnet {

namespace {

// Runs the statements, each with its bound values, in one transaction: the rows the last one
// changed, or -1 when any fails (nothing is then changed).
int enUneFois(const QString &connexion,
              std::initializer_list<std::pair<QString, QList<std::pair<QString, QString>>>> etapes)
{
    QSqlDatabase base = QSqlDatabase::database(connexion);
    if (!commencerEcriture(base)) {
        return -1;
    }
    int lignes = 0;
    for (const auto &[sql, valeurs] : etapes) {
        QSqlQuery requete(base);
        requete.prepare(sql);
        for (const auto &[nom, valeur] : valeurs) {
            requete.bindValue(nom, valeur);
        }
        if (!requete.exec()) {
            base.rollback();
            return -1;
        }
        lignes = requete.numRowsAffected();
    }
    if (!base.commit()) {
        base.rollback();
        return -1;
    }
    return lignes;
}

} // namespace

int Consultation::renommer(const QString &ancien, const QString &nouveau)
{
    if (!m_ouverture.ok) {
        return -1;
    }
    const int donnees =
        enUneFois(m_connexion,
                  {// The new name takes the old one's place in each class's list.
                   {QStringLiteral("INSERT INTO eleves (classe, nom) SELECT classe, :nouveau FROM "
                                   "eleves AS e WHERE nom = :ancien AND NOT EXISTS (SELECT 1 FROM "
                                   "eleves WHERE classe = e.classe AND nom = :deja)"),
                    {{QStringLiteral(":nouveau"), nouveau},
                     {QStringLiteral(":ancien"), ancien},
                     {QStringLiteral(":deja"), nouveau}}},
                   {QStringLiteral("DELETE FROM eleves WHERE nom = :ancien"),
                    {{QStringLiteral(":ancien"), ancien}}},
                   {QStringLiteral("UPDATE series SET eleve = :nouveau WHERE eleve = "
                                   ":ancien"),
                    {{QStringLiteral(":nouveau"), nouveau}, {QStringLiteral(":ancien"), ancien}}}});
    if (donnees >= 0 && m_aussi && m_aussi->ouvrir().ok) {
        m_aussi->renommer(ancien, nouveau);
    }
    return donnees;
}

bool Consultation::deplacerSerie(const QString &serie, const QString &eleve)
{
    if (!m_ouverture.ok) {
        return false;
    }
    const int lignes = enUneFois(
        m_connexion, {{QStringLiteral("UPDATE series SET eleve = :eleve WHERE id = :serie"),
                       {{QStringLiteral(":eleve"), eleve}, {QStringLiteral(":serie"), serie}}}});
    if (lignes == 1 && m_aussi && m_aussi->ouvrir().ok) {
        m_aussi->deplacerSerie(serie, eleve);
    }
    return lignes == 1;
}

bool Consultation::effacerSerie(const QString &serie)
{
    if (!m_ouverture.ok) {
        return false;
    }
    const int lignes =
        enUneFois(m_connexion, {{QStringLiteral("DELETE FROM exercices WHERE serie = :serie"),
                                 {{QStringLiteral(":serie"), serie}}},
                                {QStringLiteral("DELETE FROM series WHERE id = :serie"),
                                 {{QStringLiteral(":serie"), serie}}}});
    if (lignes == 1 && m_aussi && m_aussi->ouvrir().ok) {
        m_aussi->effacerSerie(serie);
    }
    return lignes == 1;
}

} // namespace tivarel::carnet
