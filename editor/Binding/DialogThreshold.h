// SPDX-License-Identifier: GPL-3.0-or-later
// "Set Threshold": a modeless editor of one threshold table with Min and Max
// fields, the range bar, the selected boundary's field, New and Delete. Every
// change is reported at once with the whole table.
#pragma once

#include "Foundation/Color.h"
#include "Model/Actions/ActionThreshold.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Quarn2D {

class QwtToolButton;
class WidgetThreshold;

class DialogThreshold : public QDialog
{
    Q_OBJECT

public:
    explicit DialogThreshold(QWidget* parent);
    ~DialogThreshold() override;

    // Copies the table and the kind (an action type) and refills.
    void setValue(ActionThreshold threshold, int kind);
    const ActionThreshold& value() const { return mThreshold; }
    int kind() const { return mKind; }
    void updateDialog();
    void updateControls();

    WidgetThreshold* bar() const { return mpBar; }

public slots:
    void slotMin();
    void slotMax();
    void slotThreshold();
    void slotThreshold(double threshold);
    void slotValue(int index, int value);
    void slotValue(int index, Color color);
    void slotSelection(int selected);
    void slotNew();
    void slotDelete();
    void slotOk();

signals:
    void signalChanged(ActionThreshold threshold);

private:
    // Clamps entry s into its neighbours' range without reporting.
    void applyThreshold(double threshold);
    void changed();

    ActionThreshold mThreshold;
    int mKind = 0;
    bool mUpdating = false;
    QLineEdit* mpMin = nullptr;
    QLineEdit* mpMax = nullptr;
    QLineEdit* mpThreshold = nullptr;
    QwtToolButton* mpNew = nullptr;
    QwtToolButton* mpDelete = nullptr;
    QPushButton* mpOk = nullptr;
    WidgetThreshold* mpBar = nullptr;
};

} // namespace Quarn2D
