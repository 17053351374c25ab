// SPDX-License-Identifier: GPL-3.0-or-later
// Line edit that reports every text change with the widget's id and keeps
// what the user is typing.
#pragma once

#include <QLineEdit>

namespace Quarn2D {

class QwtLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QwtLineEdit(QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }

public slots:
    // Does nothing while the field has keyboard focus; a text that is set is
    // reported like typed text.
    void setText(const QString& text);
    void slotTextChanged(const QString& text);

signals:
    void signalValueChanged(const QString& text);
    void signalValueChanged(int id, const QString& text);

private:
    int mId = 0;
};

} // namespace Quarn2D
