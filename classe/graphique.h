// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart of a child's rate, one point per series, as the carnet window shows it and as the
// child's account prints it.

#include <QList>
#include <QString>

#include "carnet/carnet.h"

class QCategoryAxis;
class QChart;

namespace tivarel::classe {

// The chart of the series of `eleve` (none: «Aucune série»), with its axes; the caller owns it.
// Its labels under the plot follow its width.
QChart *graphiqueDuRendement(const QString &eleve, const QList<carnet::Serie> &series);

// Under the chart, the day and the hour of as many series as the plot's width holds.
void etiqueter(QCategoryAxis *axe, const QList<carnet::Serie> &series, qreal largeur);

} // namespace tivarel::classe
