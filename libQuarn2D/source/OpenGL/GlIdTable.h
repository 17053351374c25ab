// SPDX-License-Identifier: GPL-3.0-or-later
// The per-render-id records of a batch, looked up by index.
#pragma once

#include <cstdio>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Render ids are dense counters from 0, so a vector indexed by id replaces a
// hash map on the per-object draw path. Ids above the cap are refused: they
// could only come from a fault and would grow the table without bound.
template <typename Record>
class GlIdTable
{
public:
    static constexpr int kMaxId = 1 << 24;

    static bool inRange(int id) { return id >= 0 && id <= kMaxId; }

    // The id's record, filed empty if it has none yet; null for an id out of
    // range, which prints one line naming where.
    Record* file(int id, const char* where)
    {
        if (!inRange(id)) {
            std::printf("%s: render id %d out of range, not filed\n", where, id);
            return nullptr;
        }
        return &fetch(id);
    }

    // As file(), silent: drawing an id files it, as a lookup by key would.
    Record* touch(int id) { return inRange(id) ? &fetch(id) : nullptr; }

    // The id's record, null while it has none.
    const Record* find(int id) const
    {
        if (id < 0 || static_cast<size_t>(id) >= mSlots.size() || !mSlots[size_t(id)].present)
            return nullptr;
        return &mSlots[size_t(id)].record;
    }

    // Keeps the table's capacity for the next frame's ids.
    void clear()
    {
        mSlots.clear();
        mCount = 0;
    }

    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }

    // Calls f(id) for every filed id in ascending order; f may file ids.
    template <typename F>
    void forEachId(F f) const
    {
        for (size_t id = 0; id < mSlots.size(); ++id) {
            if (mSlots[id].present)
                f(int(id));
        }
    }

    std::vector<int> ids() const
    {
        std::vector<int> result;
        result.reserve(mCount);
        forEachId([&result](int id) { result.push_back(id); });
        return result;
    }

private:
    Record& fetch(int id)
    {
        const size_t at = static_cast<size_t>(id);
        if (at >= mSlots.size())
            mSlots.resize(at + 1);
        Slot& entry = mSlots[at];
        if (!entry.present) {
            entry.present = true;
            ++mCount;
        }
        return entry.record;
    }

    // The flag beside its record: one vector to grow and one line to read.
    struct Slot
    {
        Record record{};
        bool present = false;
    };

    std::vector<Slot> mSlots;
    size_t mCount = 0;
};

} // namespace OpenGL
} // namespace Quarn2D
