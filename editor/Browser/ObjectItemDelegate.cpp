// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectItemDelegate.h"

#include "BrowserItemRole.h"
#include "BrowserRowPainter.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace Quarn2D {

namespace {

// Renders the resource at 20 by 20, the size of the eye and lock boxes.
QPixmap boxPicture(const char* path)
{
    return QIcon(QLatin1String(path)).pixmap(20, 20);
}

} // namespace

ObjectItemDelegate::ObjectItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      mVisibleOn(boxPicture(":/icons/iconVisibleOn.svg")),
      mVisibleOff(boxPicture(":/icons/iconVisibleOff.svg")),
      mUnlocked(boxPicture(":/icons/iconUnlocked.svg")),
      mLocked(boxPicture(":/icons/iconLocked.svg"))
{
}

void ObjectItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Saving and restoring the painter keeps the font and pen that paintBrowserRow sets from
    // reaching the next row painted with the same painter.
    painter->save();
    paintBrowserRow(painter, option, index);

    if (index.data(RoleObjectRow).toBool()) {
        // The row rectangles are in the viewport's coordinates, so the cursor
        // is mapped there, not into the frame of the view around it.
        QPoint cursor(-1, -1);
        // Without a hover the cursor stays at (-1, -1), and hover is also tested in drawBox, so no
        // box is highlighted.
        const bool hover = option.state & QStyle::State_MouseOver;
        if (hover && option.widget) {
            const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
            // When the widget is not an item view, the cursor is mapped into the widget itself.
            const QWidget* target = view ? view->viewport() : option.widget;
            cursor = target->mapFromGlobal(QCursor::pos());
        }
        QString tip;
        // The box under the cursor gets a fill 20 percent lighter than the highlight colour, and
        // its text becomes the tip. The picture is drawn over the fill either way.
        const auto drawBox = [&](const QRect& box, const QPixmap& picture, const QString& text) {
            if (hover && box.contains(cursor)) {
                painter->fillRect(box, option.palette.color(QPalette::Highlight).lighter(120));
                tip = text;
            }
            painter->drawPixmap(box, picture);
        };
        // The two boxes do not overlap, so at most one of them sets the tip.
        drawBox(browserEyeBox(option.rect), index.data(RoleVisible).toBool() ? mVisibleOn : mVisibleOff,
                tr("Hide/Show Object"));
        drawBox(browserLockBox(option.rect), index.data(RoleEditable).toBool() ? mUnlocked : mLocked,
                tr("Enable/Disable Object Edit"));
        // Every painted object row emits this signal, with an empty text when the cursor is over
        // neither box. The signal is const because paint is const.
        emit toolTip(tip);
    }
    painter->restore();
}

QSize ObjectItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    // A fixed height of 22 gives the 20-pixel boxes their 2-pixel inset at the top.
    return QSize(120, 22);
}

bool ObjectItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    // Only a mouse release on an object row is handled here. Its position is in the same viewport
    // coordinates as option.rect.
    if (event->type() == QEvent::MouseButtonRelease && index.data(RoleObjectRow).toBool()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (browserEyeBox(option.rect).contains(at)) {
            // The flipped value is written to the model first and then signalled. Returning true
            // keeps the base delegate from also handling the click.
            const bool visible = !index.data(RoleVisible).toBool();
            model->setData(index, visible, RoleVisible);
            emit visibilityToggled(index, visible);
            return true;
        }
        if (browserLockBox(option.rect).contains(at)) {
            const bool edit = !index.data(RoleEditable).toBool();
            model->setData(index, edit, RoleEditable);
            emit editToggled(index, edit);
            return true;
        }
    }
    // Every other event, and any release outside the boxes, goes to the default handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace Quarn2D
