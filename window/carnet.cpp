// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carnet.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLibrary>
#include <QSysInfo>

#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "classe/classe.h"

namespace tivarel::window {

namespace {

const QString TitreCarnet = QStringLiteral("Carnet de la classe");

} // namespace

// The carnet window's module: in the folder modules/ beside the program, once installed as in
// the build tree (the tests and benchmarks run from elsewhere: the build tree's is the fallback).
// Loaded once, kept loaded.
classe::Fabrique fabriqueFenetreCarnet(QString &erreur)
{
    static QLibrary module;
    static classe::Fabrique trouvee = nullptr;
    if (trouvee) {
        return trouvee;
    }
    for (const QString &dossier :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/modules"),
          QStringLiteral(TIVAREL_DOSSIER_MODULES)}) {
        module.setFileName(dossier + QLatin1Char('/') + QLatin1String(classe::NomModule));
        if (module.load()) {
            trouvee = reinterpret_cast<classe::Fabrique>(module.resolve(classe::NomFabrique));
            if (trouvee) {
                return trouvee;
            }
        }
        erreur = module.errorString();
    }
    return nullptr;
}

CarnetDeLaClasse::CarnetDeLaClasse(runtime::Calendrier &calendrier, runtime::Boites &boites,
                                   QString chemin)
    : m_calendrier(calendrier), m_boites(boites), m_chemin(std::move(chemin))
{
    m_envoi.setSingleShot(true);
    m_envoi.setInterval(0);
    QObject::connect(&m_envoi, &QTimer::timeout, [this] { envoyer(); });
}

CarnetDeLaClasse::~CarnetDeLaClasse()
{
    envoyer();
}

carnet::Enregistreur &CarnetDeLaClasse::enregistreur()
{
    if (!m_enregistreur) {
        m_enregistreur = std::make_unique<carnet::Enregistreur>(m_chemin);
    }
    return *m_enregistreur;
}

void CarnetDeLaClasse::commencer(carnet::Serie serie)
{
    const runtime::DateLocale debut = m_calendrier.maintenant();
    serie.id = carnet::nouvelIdentifiant();
    serie.debutUtc = debut.utc;
    serie.decalage = debut.decalage;
    serie.poste = QSysInfo::machineHostName();
    m_serie = serie.id;
    m_numero = 0;
    enregistreur().commencer(serie);
}

void CarnetDeLaClasse::reussir(carnet::Exercice exercice, carnet::FinSerie chiffres)
{
    if (m_serie.isEmpty()) {
        return;
    }
    exercice.id = carnet::nouvelIdentifiant();
    exercice.serie = m_serie;
    exercice.numero = ++m_numero;
    exercice.reussi = true;
    chiffres.serie = m_serie;
    m_envoi.start();
    m_reussites.emplace_back(std::move(exercice), std::move(chiffres));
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

void CarnetDeLaClasse::terminer(carnet::FinSerie fin)
{
    if (m_serie.isEmpty()) {
        return;
    }
    fin.serie = m_serie;
    if (fin.enCours) {
        fin.enCours->id = carnet::nouvelIdentifiant();
        fin.enCours->serie = m_serie;
        fin.enCours->numero = ++m_numero;
        fin.enCours->reussi = false;
    }
    m_serie.clear();
    envoyer();
    enregistreur().terminer(fin);
}

void CarnetDeLaClasse::montrer(QWidget *parent)
{
    carnet::Consultation consultation(m_chemin);
    const carnet::Ouverture &ouverture = consultation.ouvrir();
    const QString probleme = !ouverture.message.isEmpty() ? ouverture.message
                             : m_enregistreur             ? m_enregistreur->probleme()
                                                          : QString();
    if (!probleme.isEmpty()) {
        m_boites.message(probleme, TitreCarnet);
    }
    if (!ouverture.ok) {
        return;
    }
    QString erreur;
    const classe::Fabrique creer = fabriqueFenetreCarnet(erreur);
    if (!creer) {
        m_boites.message(
            QStringLiteral("La fenêtre du carnet ne peut pas être chargée : %1").arg(erreur),
            TitreCarnet);
        return;
    }
    const std::unique_ptr<QDialog> fenetre(creer(parent, consultation, m_boites));
    fenetre->exec();
}

} // namespace tivarel::window
