// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetFindItem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

namespace Quarn2D {

// The tree may be null. slotFind and selectFoundItem check for it before touching it.
WidgetFindItem::WidgetFindItem(QWidget* parent, QTreeWidget* tree) : QFrame(parent), mTree(tree)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(0);

    mLabelIcon = new QLabel(this);
    mLabelIcon->setPixmap(
        QPixmap(QStringLiteral(":/icons/iconSearch.svg")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The white backgrounds on the icon, counter and buttons match the frameless text field
    // between them.
    mLabelIcon->setStyleSheet(QStringLiteral("background-color: #ffffffff;"));
    mLabelIcon->setFixedHeight(24);

    mLineEdit = new QLineEdit(this);
    mLineEdit->setFrame(false);
    mLineEdit->setPlaceholderText(tr("Search"));
    mLineEdit->setFixedHeight(24);
    // Return calls the overload without arguments, which steps to the next hit. A text change
    // calls the string overload, which starts a new search. qOverload picks which slot each signal
    // gets.
    connect(mLineEdit, &QLineEdit::returnPressed, this, qOverload<>(&WidgetFindItem::slotFind));
    connect(mLineEdit, &QLineEdit::textChanged, this, qOverload<const QString&>(&WidgetFindItem::slotFind));

    mLabelCount = new QLabel(this);
    mLabelCount->setStyleSheet(QStringLiteral("color: #bbbbbb;background-color: #ffffffff;"));
    mLabelCount->setFixedSize(50, 24);
    mLabelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QString buttonStyle = QStringLiteral("QToolButton {background-color: #ffffffff;border-radius: 0px;}"
                                               "QToolButton:hover {background-color: #eeeeee;}");
    mButtonBack = new QToolButton(this);
    mButtonBack->setIcon(QIcon(QStringLiteral(":/icons/iconArrowLeft.svg")));
    mButtonBack->setFixedSize(24, 24);
    mButtonBack->setStyleSheet(buttonStyle);
    connect(mButtonBack, &QToolButton::clicked, this, &WidgetFindItem::slotFindBack);

    mButtonForward = new QToolButton(this);
    mButtonForward->setIcon(QIcon(QStringLiteral(":/icons/iconArrowRight.svg")));
    mButtonForward->setFixedSize(24, 24);
    mButtonForward->setStyleSheet(buttonStyle);
    connect(mButtonForward, &QToolButton::clicked, this, qOverload<>(&WidgetFindItem::slotFind));

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabelIcon);
    layout->addWidget(mLineEdit, 1);
    layout->addWidget(mLabelCount);
    layout->addWidget(mButtonBack);
    layout->addWidget(mButtonForward);
}

void WidgetFindItem::slotFind()
{
    // The index wraps around: with three hits, index 2 goes to 0. With no hits, 1 < 0 is false, so
    // the index becomes 0.
    mIndex = mIndex + 1 < mFoundItems.size() ? mIndex + 1 : 0;
    selectFoundItem();
}

void WidgetFindItem::slotFindBack()
{
    // Going back from 0 wraps to the last hit. With no hits this gives -1, which selectFoundItem
    // treats as nothing to select.
    --mIndex;
    if (mIndex < 0)
        mIndex = int(mFoundItems.size()) - 1;
    selectFoundItem();
}

void WidgetFindItem::slotFind(const QString& text)
{
    // An emptied field keeps the last search, so Return goes on stepping.
    if (text.isEmpty())
        return;
    mText = text;
    // Without Qt::MatchCaseSensitive the match ignores case. MatchRecursive also searches nested
    // rows, and only column 0 is looked at.
    mFoundItems = mTree ? mTree->findItems(text, Qt::MatchContains | Qt::MatchRecursive, 0)
                        : QList<QTreeWidgetItem*>();
    // A new search always starts at its first hit.
    mIndex = 0;
    selectFoundItem();
}

void WidgetFindItem::selectFoundItem()
{
    if (!mTree)
        return;
    // The old selection is cleared even when there is no hit to select.
    mTree->clearSelection();
    if (mIndex < 0)
        return;
    const qsizetype count = mFoundItems.size();
    // Null entries in the list are skipped, but they still count toward the total.
    if (mIndex < count && mFoundItems[mIndex]) {
        QTreeWidgetItem* item = mFoundItems[mIndex];
        item->setSelected(true);
        mTree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
    // With no search text the counter shows the plain count. With hits it shows the position, for
    // example "2/5". With no hits it shows "0/0".
    if (mText.isEmpty())
        mLabelCount->setText(QString::number(count));
    else if (count > 0)
        mLabelCount->setText(QStringLiteral("%1/%2").arg(mIndex + 1).arg(count));
    else
        mLabelCount->setText(QStringLiteral("0/%1").arg(count));
    // Scrolling to the hit can move the tree sideways, so the horizontal scroll is set back to the
    // left.
    mTree->horizontalScrollBar()->setSliderPosition(0);
}

void WidgetFindItem::clear()
{
    // mIndex is kept here; the next search resets it to 0.
    mFoundItems.clear();
    mText.clear();
    mLineEdit->clear();
}

void WidgetFindItem::update()
{
    // When the last text is empty, slotFind returns at once, so after clear there are still no
    // hits.
    slotFind(mText);
}

void WidgetFindItem::reload()
{
    slotFind(mText);
}

} // namespace Quarn2D
