// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed rotation or scaling of a drawing object, set in the editor.
#pragma once

#include "TransformationParameterRotate.h"
#include "TransformationParameterScale.h"

#include <cstdint>
#include <string>

namespace Quarn2D {

enum ETransformationType : int32_t { TransformationNone = 0, TransformationRotate = 1, TransformationScale = 2 };

class Transformation
{
public:
    Transformation() = default;
    virtual ~Transformation() = default;
    // A separately owned copy of every member.
    virtual Transformation* clone() const;

    // "Rotate", "Scale", or "-" for any other type.
    std::string name() const;

    ETransformationType type() const { return mType; }
    void setType(const ETransformationType& type) { mType = type; }
    TransformationParameterRotate transformationParameterRotate() const { return mTransformationParameterRotate; }
    void setTransformationParameterRotate(const TransformationParameterRotate& p) { mTransformationParameterRotate = p; }
    TransformationParameterScale transformationParameterScale() const { return mTransformationParameterScale; }
    void setTransformationParameterScale(const TransformationParameterScale& p) { mTransformationParameterScale = p; }
    bool selected() const { return mSelected; }
    void setSelected(bool selected) { mSelected = selected; }
    // The angle in degrees (rotate) or the factor (scale).
    double value() const { return mValue; }
    void setValue(double value) { mValue = value; }

private:
    ETransformationType mType = TransformationNone;
    bool mSelected = false;
    TransformationParameterRotate mTransformationParameterRotate;
    TransformationParameterScale mTransformationParameterScale;
    double mValue = 0.0;
};

} // namespace Quarn2D
