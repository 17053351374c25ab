// SPDX-License-Identifier: GPL-3.0-or-later
// Tool button that sends its id on every click and reports double clicks.
#pragma once

#include <QToolButton>

namespace Quarn2D {

class QwtToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QwtToolButton(QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }

public slots:
    void slotClicked();

signals:
    void signalClicked(int id);
    void signalDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int mId = 0;
};

// A button showing its text beside its icon, as the dialogs' commands do.
QwtToolButton* commandButton(QWidget* parent, const QString& text, const char* icon);

} // namespace Quarn2D
