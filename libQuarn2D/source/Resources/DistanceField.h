// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

// Turns an 8-bit coverage image (255 inside, 0 outside) into an 8-bit signed
// distance field: 128 on the contour, rising toward 255 inside and falling
// toward 0 outside within `radius` pixels. `out` may be `image` when the
// strides are equal. `scratch` must hold 3 × width × height floats and be
// aligned for them. Returns 1.
int sdfBuildDistanceFieldFast(unsigned char* out, int outStride, float radius, const unsigned char* image, int width,
                              int height, int stride, unsigned char* scratch);

} // namespace Quarn2D
