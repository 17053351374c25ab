// SPDX-License-Identifier: GPL-3.0-or-later
// Text edit that reports its whole plain text on every change.
#pragma once

#include <QTextEdit>

namespace Quarn2D {

class QwtTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit QwtTextEdit(QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }

public slots:
    void slotTextChanged();

signals:
    void signalValueChanged(const QString& text);
    void signalValueChanged(int id, const QString& text);

private:
    int mId = 0;
};

} // namespace Quarn2D
