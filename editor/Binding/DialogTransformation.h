// SPDX-License-Identifier: GPL-3.0-or-later
// "Object Transformations": the object browser beside the page of the
// selected transformation, with New, Delete, Move Up and Move Down.
#pragma once

#include "DialogEntryList.h"
#include "Model/Actions/Transformation.h"

namespace Quarn2D {

class WidgetTransformationRotate;
class WidgetTransformationScale;

class DialogTransformation : public DialogEntryList
{
    Q_OBJECT

public:
    explicit DialogTransformation(QWidget* parent);

    void checkSelection() override;

    SmartPtr<Transformation> currentTransformation() const { return mTransformation; }

public slots:
    void slotNew();
    void slotDelete();
    void slotUp();
    void slotDown();
    // Reports with signalChanged, as does a delete.
    void slotChanged();

protected:
    void dropEntry() override;
    bool hasEntry() const override { return !mTransformation.isNull(); }
    bool entryHasPage() const override;

private:
    void setPagesTransformation(SmartPtr<Transformation> transformation);

    SmartPtr<Transformation> mTransformation;
    WidgetTransformationRotate* mpRotate = nullptr;
    WidgetTransformationScale* mpScale = nullptr;
};

} // namespace Quarn2D
