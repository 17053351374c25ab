// SPDX-License-Identifier: GPL-3.0-or-later
// The caption above a field in the panels' grids.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace Quarn2D {

QLabel* centredLabel(const QString& text, QWidget* parent);

} // namespace Quarn2D
