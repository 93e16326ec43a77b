// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces the carnet window's pages are built of: a table of figures and a title in bold for
// the control below it.

#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>

namespace tivarel::classe {

inline QTableWidget *tableau(const QStringList &colonnes, const QString &nomAccessible)
{
    auto *t = new QTableWidget(0, static_cast<int>(colonnes.size()));
    t->setHorizontalHeaderLabels(colonnes);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAccessibleName(nomAccessible);
    t->setTabKeyNavigation(false);
    return t;
}

inline QLabel *titre(const QString &texte, QWidget *pour)
{
    auto *l = new QLabel(texte);
    l->setBuddy(pour);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace tivarel::classe
