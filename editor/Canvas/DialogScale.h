// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the scale in percent; the percentage last set is kept
// for the next opening.
#pragma once

#include <QDialog>

#include <functional>

class QSlider;

namespace Quarn2D {

class QwtDoubleSpinBox;

class DialogScale : public QDialog
{
    Q_OBJECT

public:
    explicit DialogScale(QWidget* parent);

    // Runs the dialog modally; ok is false and the scale 0 when it was cancelled.
    static double getScale(bool& ok);
    static double scale() { return mScale; }

    // While set, the script answers in place of the dialog (tests of the
    // commands run no modal loop); an empty one gives the dialog back.
    using Script = std::function<double(bool& ok)>;
    static void setScript(Script script);

private slots:
    void slotScale(double value);
    void slotScale(int step);
    void slotOk();
    void slotCancel();

private:
    static double mScale;
    bool mUpdating = false;
    QwtDoubleSpinBox* mpValue = nullptr;
    QSlider* mpSlider = nullptr;
};

} // namespace Quarn2D
