// SPDX-License-Identifier: GPL-3.0-or-later
// The nine reference points of a box as centre fractions of its size, for the
// rotate and scale action pages.
#pragma once

namespace Quarn2D {

// The fractions of a reference-point id (1 left upper .. 8 left centre);
// every other id, 9 included, gives the centre 0, 0.
void referenceFraction(int id, double& cx, double& cy);

// The id whose fractions cx and cy lie within 0.001 of; -1 when none does.
int referenceOfFraction(double cx, double cy);

} // namespace Quarn2D
