// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal or vertical guide line of a view.
#pragma once

#include <cstdint>

namespace Quarn2D {

// A plain value: the view keeps helper lines in a list and finds them by id,
// which a copy keeps.
class Helper
{
public:
    enum EHelperType { EHorizontal = 0, EVertical = 1 };

    Helper();
    Helper(EHelperType type, float position);
    Helper(const Helper&) = default;
    Helper& operator=(const Helper&) = default;
    virtual ~Helper() = default;

    // From the class-wide counter; never reused within a process.
    uint32_t id;
    // The y of a horizontal line, the x of a vertical one.
    float position;
    // Copied with the helper; nothing reads it.
    bool flag;
    EHelperType type;

private:
    static uint32_t mIdCount;
};

} // namespace Quarn2D
