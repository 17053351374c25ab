// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the Rotate and Scale transformation pages: a value on a slider
// in tenths and in a field, and an axis. The pages differ in the slider's
// range and in the record that holds the axis.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Transformation.h"

#include <QGroupBox>

class QSlider;

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class View;

class WidgetTransformationAxis : public QGroupBox
{
    Q_OBJECT

public:
    void setView(View* view) { mpView = view; }
    // Takes the transformation (null disables the page) and refills.
    void setTransformation(SmartPtr<Transformation> transformation);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotValue(int tenths);
    void slotValue(const QString& text);
    void slotAxis(int axis);

protected:
    WidgetTransformationAxis(const QString& title, int firstTenth, int lastTenth,
                             const QString& axisTip, QWidget* parent);

    // The axis in the transformation's own record.
    virtual int axis(const Transformation& transformation) const = 0;
    virtual void setAxis(Transformation& transformation, int axis) const = 0;

private:
    void changed();

    bool mUpdating = false;
    SmartPtr<Transformation> mTransformation;
    View* mpView = nullptr;
    QSlider* mpSlider = nullptr;
    QwtComboBox* mpAxis = nullptr;
    QwtLineEdit* mpValue = nullptr;
};

} // namespace Quarn2D
