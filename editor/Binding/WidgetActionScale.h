// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Scale action: the scaling centre and the axis.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class WidgetReferencePoint;

class WidgetActionScale : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionScale(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotReference(int id);
    void slotCx(const QString& text);
    void slotCy(const QString& text);
    void slotCz(const QString& text);
    void slotAxis(int axis);

private:
    // The reference point of the stored centre; -1 when it is none of the nine.
    int calcReference() const;
    // Stores the record, refills and reports.
    void store(const ActionParameterScale& parameter);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    WidgetReferencePoint* mpReference = nullptr;
    QwtLineEdit* mpCx = nullptr;
    QwtLineEdit* mpCy = nullptr;
    QwtLineEdit* mpCz = nullptr;
    QwtComboBox* mpAxis = nullptr;
};

} // namespace Quarn2D
