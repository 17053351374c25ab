// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionText.h"

#include "Kit/QwtLineEdit.h"

#include <QBoxLayout>

namespace Quarn2D {

// Edits a Text action's format string through one line edit. setAction stores the action and
// refills. updateDialog copies the stored text into the edit while mUpdating is set. slotText
// writes each change back and emits signalChanged. Because mUpdating is set, the textChanged that
// the refill itself raises is not written back.
WidgetActionText::WidgetActionText(QWidget* parent) : QGroupBox(tr("Text"), parent)
{
    mpText = new QwtLineEdit(this);
    mpText->setObjectName("editText");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpText);
    layout->addStretch();

    connect(mpText, &QLineEdit::textChanged, this, &WidgetActionText::slotText);
    updateDialog();
}

void WidgetActionText::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionText::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    // The text is decoded as UTF-8, and slotText stores toStdString, which Qt encodes as UTF-8, so
    // non-ASCII text survives the round trip.
    mpText->setText(QString::fromUtf8(mAction->actionParameterText().text.c_str()));
    mUpdating = false;
}

void WidgetActionText::slotText(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterText p = mAction->actionParameterText();
    // Stored as typed: the run classifies the format before it formats with it.
    p.text = text.toStdString();
    mAction->setActionParameterText(p);
    updateDialog();
    emit signalChanged();
}

} // namespace Quarn2D
