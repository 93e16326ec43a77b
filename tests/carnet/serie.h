// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the record book's tests: the window on the bench with the real record book on a file, and a
// child's moves in a series.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "carnet/enregistreur.h"
#include "enregistrement/carnet_de_la_classe.h"
#include "tests/support/banc.h"

namespace tivarel::test {

// One tick of the chronometer, at the bench clock's time.
inline void tic(window::Form1 &form)
{
    QMetaObject::invokeMethod(form.findChild<QTimer *>(QStringLiteral("Timer1")), "timeout",
                              Qt::DirectConnection);
}

// The bench's window, rebuilt on the real record book at `chemin`.
struct BancCarnet
{
    // `montre`: the clock of the sending to a school's server, when one is named.
    explicit BancCarnet(const QString &chemin, const ecole::Montre *montre = nullptr)
        : carnet(calendrier, banc.boites, chemin, montre)
    {
        banc.form = std::make_unique<window::Form1>(banc.services({.carnet = &carnet}));
    }

    // The window goes first: it holds the record book.
    ~BancCarnet() { banc.form.reset(); }
    BancCarnet(const BancCarnet &) = delete;
    BancCarnet &operator=(const BancCarnet &) = delete;

    template <class W> W *controle(const char *nom) const { return banc.controle<W>(nom); }
    void cliquer(const char *bouton) const { controle<QAbstractButton>(bouton)->click(); }
    // Types the number drawn, one key at a time, after `fautes` wrong digits erased.
    void gagner(int fautes = 0) const
    {
        QLineEdit *reponse = controle<QLineEdit>("Text2");
        for (int i = 0; i < fautes; ++i) {
            QTest::keyClick(reponse, Qt::Key_9);
            QTest::keyClick(reponse, Qt::Key_Backspace);
        }
        QTest::keyClicks(reponse, QString::number(banc.form->tirage()));
    }
    // Everything handed to the writer so far is in the file.
    void attendre() { carnet.attendre(); }

    Banc banc;
    CalendrierRegle calendrier;
    enregistrement::CarnetDeLaClasse carnet;
};

// The rows of a query on the record book's file, each as its columns joined by "|".
inline QStringList lignes(const QString &chemin, const QString &sql)
{
    QStringList resultat;
    {
        QSqlDatabase base =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verification"));
        base.setDatabaseName(chemin);
        if (base.open()) {
            QSqlQuery requete(base);
            requete.exec(sql);
            while (requete.next()) {
                QStringList colonnes;
                for (int c = 0; c < requete.record().count(); ++c) {
                    colonnes << requete.value(c).toString();
                }
                resultat << colonnes.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("verification"));
    return resultat;
}

} // namespace tivarel::test
