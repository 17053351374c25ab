// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the rotation angle in degrees; the angle last set is kept
// for the next opening.
#pragma once

#include <QDialog>

#include <functional>

class QSlider;

namespace Quarn2D {

class QwtDoubleSpinBox;

class DialogRotate : public QDialog
{
    Q_OBJECT

public:
    explicit DialogRotate(QWidget* parent);

    // Runs the dialog modally; ok is false and the angle 0 when it was cancelled.
    static double getAngle(bool& ok);
    static double angle() { return mAngle; }

    // While set, the script answers in place of the dialog (tests of the
    // commands run no modal loop); an empty one gives the dialog back.
    using Script = std::function<double(bool& ok)>;
    static void setScript(Script script);

private slots:
    void slotAngle(double value);
    void slotAngle(int step);
    void slotOk();
    void slotCancel();

private:
    static double mAngle;
    bool mUpdating = false;
    QwtDoubleSpinBox* mpValue = nullptr;
    QSlider* mpSlider = nullptr;
};

} // namespace Quarn2D
