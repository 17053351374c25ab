// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

#include "Observer.h"

#include <algorithm>

namespace Quarn2D {

void Model::attach(Observer* observer)
{
    mObservers.push_back(observer);
}

void Model::detach(Observer* observer)
{
    mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void Model::notify(int code)
{
    // Walk the live list by index: an observer detached during the walk is
    // not called afterwards (it may be gone), one attached is called too.
    for (size_t i = 0; i < mObservers.size(); ++i)
        mObservers[i]->update(this, code);
}

} // namespace Quarn2D
