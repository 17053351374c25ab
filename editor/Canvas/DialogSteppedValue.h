// SPDX-License-Identifier: GPL-3.0-or-later
// A number with a slider that moves it in steps of ten, Ok and Cancel: the
// body of the rotate and scale dialogs, which differ in range, unit and
// where the value is kept for the next opening.
#pragma once

#include "Kit/SliderStepLink.h"

#include <QDialog>

class QSlider;

namespace Quarn2D {

class QwtDoubleSpinBox;

class DialogSteppedValue : public QDialog
{
    Q_OBJECT

protected:
    struct Range
    {
        const char* objectName;
        double min;
        double max;
        const char* suffix;
        int firstStep;
        int lastStep;
        int startStep;
    };

    DialogSteppedValue(QWidget* parent, const QString& title, const Range& range, double& kept);

    QwtDoubleSpinBox* valueBox() const { return mpValue; }
    QSlider* slider() const { return mpSlider; }
    SliderStepLink& link() { return mLink; }

private slots:
    void slotOk();
    void slotCancel();

private:
    QwtDoubleSpinBox* mpValue = nullptr;
    QSlider* mpSlider = nullptr;
    SliderStepLink mLink;
};

} // namespace Quarn2D
