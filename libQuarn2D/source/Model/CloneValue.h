// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of one clone command: how many copies, how each is turned and shifted.
#pragma once

#include <cstdint>

namespace Quarn2D {

// Copy i is turned by -(i * rotationAngle + rotationOffset) about its position
// plus (rotationX, rotationY) and shifted by i * translation + translationOffset.
struct CloneValue
{
    int32_t nrClones = 0;
    double rotationAngle = 0.0;
    double rotationOffset = 0.0;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float translationX = 0.0f;
    float translationY = 0.0f;
    float translationOffsetX = 0.0f;
    float translationOffsetY = 0.0f;
};

} // namespace Quarn2D
