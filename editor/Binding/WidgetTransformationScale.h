// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Scale transformation: the factor and the axis.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Transformation.h"

#include <QGroupBox>

class QSlider;

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class View;

class WidgetTransformationScale : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetTransformationScale(QWidget* parent);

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
