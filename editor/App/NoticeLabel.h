// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text in as many lines as its width needs: broken at blanks where it
// can be, inside a word where a word is wider than the line (a long file name
// or folder), so nothing of it is ever cut off. QLabel breaks at word
// boundaries only and lets a longer word run past its edge.
#pragma once

#include <QStringList>
#include <QWidget>

class QTextLayout;

namespace Quarn2D {

class NoticeLabel : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeLabel(QWidget* parent);

    void setText(const QString& text);
    QString text() const { return mText; }

    // The lines as they are drawn in a contents width of width px.
    QStringList lines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lines the text out in layout, each at most width px; returns the height.
    int layOut(QTextLayout& layout, int width) const;

    QString mText;
};

} // namespace Quarn2D
