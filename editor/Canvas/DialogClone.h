// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the count, turn and shift of a series of copies; the
// values last set are kept for the next opening.
#pragma once

#include "Kit/DialogScript.h"
#include "Model/CloneValue.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace Quarn2D {

class DialogClone : public QDialog
{
    Q_OBJECT

public:
    explicit DialogClone(QWidget* parent);

    // Runs the dialog modally; ok is false and every field 0 when it was cancelled.
    static CloneValue getClone(bool& ok);
    static CloneValue clone() { return mClone; }

    using Script = DialogScript<CloneValue>::Script;
    static void setScript(Script script);

    void fillDialog();

private slots:
    void slotNrClones(int count);
    void slotRotationOffset(const QString& text);
    void slotRotationX(const QString& text);
    void slotRotationY(const QString& text);
    void slotRotationAngle(const QString& text);
    void slotTranslationOffsetX(const QString& text);
    void slotTranslationOffsetY(const QString& text);
    void slotTranslationX(const QString& text);
    void slotTranslationY(const QString& text);
    void slotOk();
    void slotCancel();

private:
    enum EField { RotationOffset, RotationX, RotationY, RotationAngle,
                  TranslationOffsetX, TranslationOffsetY, TranslationX, TranslationY, FieldCount };

    static CloneValue initialClone();
    QLayout* createGroup(EField first);
    bool accepts() const { return !mUpdating; }

    static CloneValue mClone;
    bool mUpdating = false;
    QSpinBox* mpCount = nullptr;
    QLineEdit* mpFields[FieldCount] = {};
};

} // namespace Quarn2D
