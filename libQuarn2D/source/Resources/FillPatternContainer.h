// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide store of the sixty built-in fill masks.
#pragma once

#include "FillPattern.h"

#include <vector>

namespace Quarn2D {

class FillPatternContainer
{
public:
    static constexpr unsigned Count = 60;

    static FillPatternContainer& instance();

    FillPatternContainer(const FillPatternContainer&) = delete;
    FillPatternContainer& operator=(const FillPatternContainer&) = delete;

    // The pattern with this index; 60 or more gives pattern 0 (solid).
    const FillPattern* getPattern(unsigned index) const;
    // A copy of all sixty, in index order.
    std::vector<FillPattern> pattern() const { return mPatterns; }

private:
    FillPatternContainer();
    void init();

    std::vector<FillPattern> mPatterns;
};

} // namespace Quarn2D
