// SPDX-License-Identifier: GPL-3.0-or-later
// Named list of shared handles with a walking cursor.
#pragma once

#include "SmartPtr.h"

#include <list>
#include <string>

namespace Quarn2D {

// A standard list of handles plus identity-based operations: every search
// compares shared blocks and never calls the objects.
template <class T>
class PtrList : public std::list<SmartPtr<T>>
{
    using Base = std::list<SmartPtr<T>>;

public:
    using iterator = typename Base::iterator;

    PtrList() : mCursor(this->end()) {}
    // Elements are copied as handles, so both lists share the same objects. The cursor is placed
    // at the same index it has in other.
    PtrList(const PtrList& other) : Base(other), mCursor(this->end()), mName(other.mName)
    {
        mCursor = cursorCopy(other);
    }
    PtrList& operator=(const PtrList& other)
    {
        if (this == &other)
            return *this;
        Base::operator=(other);
        mName = other.mName;
        mCursor = cursorCopy(other);
        return *this;
    }
    ~PtrList() { this->clear(); }

    const std::string& name() const { return mName; }
    void setName(const std::string& name) { mName = name; }

    void append(SmartPtr<T> item)
    {
        // Null handles are dropped, while first() and next() use a null handle to signal the end
        // of a walk.
        if (!item.isNull())
            this->push_back(item);
    }

    void insertBefore(SmartPtr<T> position, SmartPtr<T> item)
    {
        if (item.isNull())
            return;
        // A null position appends at the end. A position not in the list inserts nothing.
        if (position.isNull()) {
            this->push_back(item);
            return;
        }
        iterator it = find(position);
        if (it != this->end())
            this->insert(it, item);
    }

    void insertAfter(SmartPtr<T> position, SmartPtr<T> item)
    {
        if (item.isNull())
            return;
        if (position.isNull()) {
            this->push_back(item);
            return;
        }
        iterator it = find(position);
        if (it != this->end())
            this->insert(std::next(it), item);
    }

    // Takes out every element sharing the item's block.
    void remove(SmartPtr<T> item)
    {
        if (item.isNull())
            return;
        for (iterator it = this->begin(); it != this->end();) {
            if (*it == item) {
                // Erasing the cursor's node would leave the cursor dangling, so it moves to end,
                // and a following next() returns null.
                if (it == mCursor)
                    mCursor = this->end();
                it = this->erase(it);
            } else {
                ++it;
            }
        }
    }
    void unlink(SmartPtr<T> item) { remove(item); }

    void moveUp(SmartPtr<T> item)
    {
        if (item.isNull() || this->size() < 2 || this->front() == item)
            return;
        iterator it = find(item);
        if (it == this->end())
            return;
        // Swaps the handles, not the nodes, so mCursor stays at its position and now sees the
        // other element.
        std::swap(*it, *std::prev(it));
    }

    void moveDown(SmartPtr<T> item)
    {
        if (item.isNull() || this->size() < 2 || this->back() == item)
            return;
        iterator it = find(item);
        if (it == this->end())
            return;
        // As in moveUp, only the handles change places; the back() check means std::next never
        // reaches end.
        std::swap(*it, *std::next(it));
    }

    // Walk: first(), then next() until the returned handle is null.
    SmartPtr<T> first()
    {
        mCursor = this->begin();
        return mCursor == this->end() ? SmartPtr<T>() : *mCursor;
    }
    SmartPtr<T> next()
    {
        // Once at end, the cursor stays there, and every further call returns null.
        if (mCursor == this->end())
            return SmartPtr<T>();
        ++mCursor;
        return mCursor == this->end() ? SmartPtr<T>() : *mCursor;
    }

    // Deep copy through each element's own clone(); null clones are skipped.
    PtrList clone() const
    {
        // The copy gets no name, and its cursor is at end.
        PtrList copy;
        for (const SmartPtr<T>& item : *this) {
            if (item.isNull())
                continue;
            // clone() returns a raw pointer, which is wrapped in a new handle.
            T* c = item->clone();
            if (c)
                copy.push_back(SmartPtr<T>(c));
        }
        return copy;
    }

    iterator find(const SmartPtr<T>& item)
    {
        // Returns the first match only; the test is the handle's own equality.
        for (iterator it = this->begin(); it != this->end(); ++it)
            if (*it == item)
                return it;
        return this->end();
    }

    bool contains(const SmartPtr<T>& item) const
    {
        for (const SmartPtr<T>& e : *this)
            if (e == item)
                return true;
        return false;
    }

private:
    // Iterators of another list cannot be carried over: find the same index.
    iterator cursorCopy(const PtrList& other)
    {
        iterator mine = this->begin();
        // Walks both lists in step; they have equal length right after the copy. other is const,
        // so its cursor is compared as a const iterator.
        for (auto it = other.begin(); it != other.end(); ++it, ++mine)
            if (it == typename Base::const_iterator(other.mCursor))
                return mine;
        return this->end();
    }

    // Iterator into this list; end means no walk is in progress.
    iterator mCursor;
    std::string mName;
};

} // namespace Quarn2D
