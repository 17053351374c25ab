// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the geometry panels: rows of centred captions, four to a
// row, each above its field, and the size boxes in tenths.
#pragma once

#include <QStringList>

class QGridLayout;
class QWidget;

namespace Quarn2D {

class QwtDoubleSpinBox;

// Caption i goes to row 2 * (i / 4), column i % 4; its field belongs below it.
void addCaptions(QGridLayout* grid, QWidget* panel, const QStringList& captions);
QwtDoubleSpinBox* sizeBox(QWidget* panel, const char* name, double minimum, double maximum);

} // namespace Quarn2D
