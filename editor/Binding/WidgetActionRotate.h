// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Rotate action: the rotation centre, its axis and how the centre
// is given.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class WidgetReferencePoint;

class WidgetActionRotate : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionRotate(QWidget* parent);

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
    void slotType(int type);

private:
    // The reference point of the stored centre; -1 when it is none of the nine.
    int calcReference() const;
    // Stores the record, refills and reports.
    void store(const ActionParameterRotate& parameter);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    WidgetReferencePoint* mpReference = nullptr;
    QwtLineEdit* mpCx = nullptr;
    QwtLineEdit* mpCy = nullptr;
    QwtLineEdit* mpCz = nullptr;
    QwtComboBox* mpAxis = nullptr;
    QwtComboBox* mpType = nullptr;
};

} // namespace Quarn2D
