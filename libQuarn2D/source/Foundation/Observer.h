// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

class Model;

// Listener of a Model; the codes belong to the subject.
class Observer
{
public:
    virtual ~Observer() = default;
    virtual void update(Model* model, int code) = 0;
};

} // namespace Quarn2D
