// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtToolButton.h"

#include <QIcon>
#include <QMouseEvent>

namespace Quarn2D {

QwtToolButton::QwtToolButton(QWidget* parent) : QToolButton(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(this, &QToolButton::clicked, this, &QwtToolButton::slotClicked);
}

void QwtToolButton::slotClicked()
{
    emit signalClicked(mId);
}

void QwtToolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not passed on: the base class would take it as one more press.
    event->accept();
    emit signalDoubleClicked();
}

QwtToolButton* commandButton(QWidget* parent, const QString& text, const char* icon)
{
    auto* button = new QwtToolButton(parent);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace Quarn2D
