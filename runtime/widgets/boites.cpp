// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/widgets/boites.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "runtime/widgets/saisie_chiffres.h"

namespace tivarel::runtime {

QString lignesDuMessage(const QString &texte)
{
    QString lignes = texte;
    lignes.replace(QChar(13), QChar('\n'));
    return lignes;
}

void BoitesQt::message(const QString &texte, const QString &titre)
{
    QMessageBox boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setTextFormat(Qt::PlainText);
    boite.setText(lignesDuMessage(texte));
    boite.setStandardButtons(QMessageBox::Ok);
    boite.exec();
}

QString BoitesQt::saisie(const QString &invite, const QString &titre, const QString &defaut)
{
    return demander(invite, titre, defaut, false);
}

QString BoitesQt::saisieNombre(const QString &invite, const QString &titre, const QString &defaut)
{
    return demander(invite, titre, defaut, true);
}

QString BoitesQt::demander(const QString &invite, const QString &titre, const QString &defaut,
                           bool chiffres)
{
    QInputDialog boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setLabelText(invite);
    boite.setTextValue(defaut);
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    if (auto *ligne = boite.findChild<QLineEdit *>();
        ligne && chiffres && chiffresSansMajusculeReglees()) {
        ligne->installEventFilter(new ChiffresSansMajuscule(&boite));
    }
    return boite.exec() == QDialog::Accepted ? boite.textValue() : QString(QLatin1String(""));
}

bool BoitesQt::confirmer(const QString &texte, const QString &titre)
{
    QMessageBox boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setTextFormat(Qt::PlainText);
    boite.setText(lignesDuMessage(texte));
    boite.setIcon(QMessageBox::Question);
    QPushButton *oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    boite.setDefaultButton(non);
    boite.setEscapeButton(non);
    boite.exec();
    return boite.clickedButton() == oui;
}

QString BoitesQt::fichierAEcrire(const QString &titre, const QString &proposition)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titre, proposition,
                                        QStringLiteral("Fichiers CSV (*.csv)"));
}

void FinQt::terminer()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace tivarel::runtime
