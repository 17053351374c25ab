// SPDX-License-Identifier: GPL-3.0-or-later
// Reference-counted handle shared by the library and the programs.
#pragma once

#include <cstdint>

// GCC 12 inlines a release whose count it cannot follow (another handle still
// holds the block, as in "unlink(item)" with the item kept) and warns of a use
// after free on the path where the count would reach zero. That path is not
// taken; the sanitizer builds check the real thing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace Quarn2D {

// A handle points at a shared block {count, pointer}. Copies share the block;
// the last release deletes the object through its virtual destructor.
// Single-threaded: the count is a plain integer.
template <class T>
class SmartPtr
{
public:
    struct Block
    {
        int32_t count;
        T* pointer;
    };

    SmartPtr() = default;

    // Wrap a raw pointer exactly once, where the object is created.
    SmartPtr(T* pointer)
    {
        if (pointer)
            mBlock = new Block{1, pointer};
    }

    SmartPtr(const SmartPtr& other) : mBlock(other.mBlock)
    {
        if (mBlock)
            ++mBlock->count;
    }

    virtual ~SmartPtr() { release(); }

    SmartPtr& operator=(const SmartPtr& other)
    {
        if (mBlock == other.mBlock)
            return *this;
        release();
        mBlock = other.mBlock;
        if (mBlock)
            ++mBlock->count;
        return *this;
    }

    T* operator->() const { return mBlock->pointer; }
    T& operator*() const { return *mBlock->pointer; }
    T* get() const { return mBlock ? mBlock->pointer : nullptr; }

    bool isNull() const { return !mBlock || !mBlock->pointer; }

    // Identity is the identity of the shared block, never of the objects.
    bool operator==(const SmartPtr& other) const { return mBlock == other.mBlock; }
    bool operator!=(const SmartPtr& other) const { return mBlock != other.mBlock; }
    bool operator<(const SmartPtr& other) const { return mBlock < other.mBlock; }

    // The number of handles sharing the block (0 for an empty handle).
    int32_t count() const { return mBlock ? mBlock->count : 0; }
    Block* block() const { return mBlock; }

private:
    void release()
    {
        if (!mBlock)
            return;
        // A count that has somehow gone to zero or below is the last release too.
        if (--mBlock->count < 1) {
            delete mBlock->pointer;
            delete mBlock;
        }
        mBlock = nullptr;
    }

    Block* mBlock = nullptr;
};

} // namespace Quarn2D

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
