// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace Quarn2D {

class Observer;

// Subject that tells its observers what changed, synchronously and in
// attachment order. It never owns its observers.
class Model
{
public:
    Model() = default;
    Model(const Model&) = default;
    Model& operator=(const Model&) = default;

    virtual void attach(Observer* observer);
    // Removes every occurrence of the observer.
    virtual void detach(Observer* observer);
    virtual void notify(int code);

protected:
    ~Model() = default;

private:
    std::vector<Observer*> mObservers;
};

} // namespace Quarn2D
