// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The browser's row painters, the eye and lock boxes, the two all-buttons and
// the browser menu.
#include "support/BrowserScene.h"

#include "Browser/ObjectItemDelegate.h"
#include "Kit/QwtToolButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

using namespace Quarn2D;
using namespace BrowserScene;

namespace {

// Tests the object browser's row painter, the eye and lock boxes on object rows, the show-all and
// edit-all buttons and the browser menu. paintRow renders one row through the tree's item delegate
// into a white image kWidth pixels wide. boxPicture draws the icon a box should show, so box areas
// cut from a row can be compared pixel for pixel. Shown keeps a visible browser and turns a row's
// rectangle into click points on the eye and lock boxes. Browsers built with true draw boxes;
// those built with false use the small-text painter, which draws none.
const int kWidth = 240;

// One row painted by the browser's painter into a white 240 x 22 image.
QImage paintRow(WidgetObjectBrowser& browser, QTreeWidgetItem* item)
{
    // The width matches the option rect below, so box areas cut at fixed offsets from kWidth line
    // up with what the painter drew.
    QImage image(kWidth, 22, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, kWidth, 22);
    option.palette = browser.tree()->palette();
    option.state = QStyle::State_Enabled;
    option.font = browser.tree()->font();
    QPainter painter(&image);
    // Builds the model index by hand: for a child, its row under its parent, with the parent
    // indexed as a top-level row; otherwise the item's own top-level row. The item must therefore
    // sit at most one level below the top.
    const QModelIndex index = browser.tree()->model()->index(
        item->parent() ? item->parent()->indexOfChild(item) : browser.tree()->indexOfTopLevelItem(item), 0,
        item->parent() ? browser.tree()->model()->index(browser.tree()->indexOfTopLevelItem(item->parent()), 0)
                       : QModelIndex());
    // Paints through the tree's own delegate, so the browser's painter is what gets tested.
    browser.tree()->itemDelegate()->paint(&painter, option, index);
    return image;
}

// The picture of a box as the painter draws it on white.
QImage boxPicture(const char* icon)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawn at 20 x 20 at the origin on white, the same size as the box areas, so QImage equality
    // compares them pixel for pixel.
    painter.drawPixmap(0, 0, QIcon(QLatin1String(icon)).pixmap(20, 20));
    return image;
}

QImage blank()
{
    // The plain white square an area must match when no box is painted.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Box areas: right edge R = width - 1; eye R-22..R-3, lock R-42..R-23, rows T+2..T+21.
QImage eyeArea(const QImage& row)
{
    // With kWidth 240 the eye box spans x 217 to 236 and y 2 to 21.
    return row.copy(kWidth - 1 - 22, 2, 20, 20);
}

QImage lockArea(const QImage& row)
{
    // The lock box sits 20 pixels further left, at x 197 to 216.
    return row.copy(kWidth - 1 - 42, 2, 20, 20);
}

struct Shown
{
    // Built with true, so its object rows get boxes.
    WidgetObjectBrowser browser{nullptr, true};
    Shown()
    {
        // Resized and shown so visualItemRect gives real row rectangles to click.
        browser.resize(300, 400);
        browser.show();
    }
    QPoint eye(QTreeWidgetItem* item) const
    {
        const QRect rect = browser.tree()->visualItemRect(item);
        // The point is 12 pixels in from the row's right edge and 12 down, inside the eye box that
        // runs from R-22 to R-3.
        return QPoint(rect.right() - 12, rect.top() + 12);
    }
    // The point is 20 pixels left of the eye point, at R-32, inside the lock box from R-42 to
    // R-23.
    QPoint lock(QTreeWidgetItem* item) const { return eye(item) - QPoint(20, 0); }
};

SmartPtr<Object> objectNamed(View& view, const std::string& name)
{
    // A linear search by property name that returns an empty pointer when no object matches.
    for (SmartPtr<Object>& object : view.objects())
        if (object->propertyObject().name == name)
            return object;
    return {};
}

} // namespace

TEST(ObjectBrowserTogglesTest, ObjectRowsShowEyeAndLockPicturesOfTheirRoles)
{
    Scene scene;
    // The child is made hidden and locked while the ball stays shown and editable, so the two rows
    // must show opposite pictures.
    scene.child->setVisibleEnabled(false);
    scene.child->setEditEnabled(false);
    WidgetObjectBrowser boxes(nullptr, true);
    boxes.update(&scene.view);
    struct Case
    {
        const char* name;
        QTreeWidgetItem* row;
        const char* eye;
        const char* lock;
    };
    const Case cases[] = {
        {"shown and editable", rowOf(boxes, RoleObject, scene.ball), ":/icons/iconVisibleOn.svg",
         ":/icons/iconUnlocked.svg"},
        {"hidden and locked", rowOf(boxes, RoleObject, scene.child), ":/icons/iconVisibleOff.svg",
         ":/icons/iconLocked.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage row = paintRow(boxes, c.row);
        EXPECT_EQ(eyeArea(row), boxPicture(c.eye));
        EXPECT_EQ(lockArea(row), boxPicture(c.lock));
    }
    // Action rows, and every row of the small-text painter, have no boxes.
    const QImage actionRow = paintRow(boxes, rowOf(boxes, RoleAction, scene.ballAction));
    EXPECT_EQ(eyeArea(actionRow), blank());
    EXPECT_EQ(lockArea(actionRow), blank());
    // Passing false gives the small-text painter, whose object rows have no boxes either.
    WidgetObjectBrowser small(nullptr, false);
    small.update(&scene.view);
    const QImage smallRow = paintRow(small, rowOf(small, RoleObject, scene.ball));
    EXPECT_EQ(eyeArea(smallRow), blank());
    EXPECT_EQ(lockArea(smallRow), blank());
}

TEST(ObjectBrowserTogglesTest, ActionRowPaintsNameInBoldRedAndReferenceInGreyAfterIt)
{
    Scene scene;
    // Both painters are checked, and the name and detail layout must match in each.
    for (bool boxes : {true, false}) {
        SCOPED_TRACE(boxes ? "boxes" : "small text");
        WidgetObjectBrowser browser(nullptr, boxes);
        browser.update(&scene.view);
        QTreeWidgetItem* item = rowOf(browser, RoleAction, scene.ballAction);
        const QImage row = paintRow(browser, item);

        // The text starts right of the 20-pixel icon box at L+29; the detail
        // 5 pixels after the bold name.
        const int detailStart = 29 + QFontMetrics(item->font(0)).horizontalAdvance("Scale") + 5;
        int redMin = kWidth, redMax = -1, greyMin = kWidth, exactRed = 0, exactGrey = 0;
        // Only columns from 24 onward are scanned, right of the icon box.
        for (int y = 0; y < row.height(); ++y)
            for (int x = 24; x < kWidth; ++x) {
                const QColor c = row.pixelColor(x, y);
                // The exact counts show that both colours are drawn as given; the looser tests
                // below also catch anti-aliased edge pixels.
                if (c == QColor(200, 0, 0))
                    ++exactRed;
                if (c == QColor(150, 150, 150))
                    ++exactGrey;
                // A pixel counts as reddish when red is at least 41 above green and green and blue
                // lie within 10. It counts as greyish when all channels lie within 6 of each other
                // and red is below 235, which leaves out white and near-white background.
                if (c.red() > c.green() + 40 && qAbs(c.green() - c.blue()) < 10) {
                    redMin = std::min(redMin, x);
                    redMax = std::max(redMax, x);
                } else if (qAbs(c.red() - c.green()) < 6 && qAbs(c.green() - c.blue()) < 6 && c.red() < 235) {
                    greyMin = std::min(greyMin, x);
                }
            }
        EXPECT_GT(exactRed, 0);
        EXPECT_GT(exactGrey, 0);
        // The red name must lie between the text start and 2 pixels before the detail, and the
        // grey detail must begin within 3 pixels of where it should.
        EXPECT_GE(redMin, 29);
        EXPECT_LT(redMax, detailStart - 2);
        EXPECT_GE(greyMin, detailStart);
        EXPECT_LE(greyMin, detailStart + 3);
    }
}

TEST(ObjectBrowserTogglesTest, BoxReleaseTogglesOneObjectUnderItsUndoLabel)
{
    struct Case
    {
        const char* label;
        bool (Object::*flag)() const;
        int role;
        bool eye;
    };
    // Each case pairs an undo label with the flag getter and row role it checks; eye chooses which
    // box point is clicked.
    const Case cases[] = {
        {"Visible", &Object::visibleEnabled, RoleVisible, true},
        {"Locked", &Object::editEnabled, RoleEditable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scene scene;
        scene.group->expanded = true;
        Shown shown;
        shown.browser.update(&scene.view);
        // Counts selection changes so the effect of a release on the selection can be measured.
        QSignalSpy changed(&shown.browser, &WidgetObjectBrowser::selectionChanged);
        QWidget* viewport = shown.browser.tree()->viewport();
        // The press selects the row, as any press on a row does; the box
        // acts on the release.
        bool pressSelected = false;
        // Presses and releases the right button at one point. It records whether the ball was
        // selected right after the press, and returns how many selection changes the release alone
        // sent.
        const auto clickAt = [&](const QPoint& at) {
            QTest::mousePress(viewport, Qt::RightButton, {}, at);
            pressSelected = scene.ball->selected();
            const int before = int(changed.count());
            QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
            return int(changed.count()) - before;
        };

        // On an action row the box area is only text.
        QTreeWidgetItem* actionRow = rowOf(shown.browser, RoleAction, scene.ballAction);
        // On the action row the box point gives no selection change, no flag change and no undo
        // entry.
        EXPECT_EQ(clickAt(c.eye ? shown.eye(actionRow) : shown.lock(actionRow)), 0);
        EXPECT_TRUE((*scene.ball.*c.flag)());
        EXPECT_EQ(scene.view.undoCount(), 0u);

        QTreeWidgetItem* ballRow = rowOf(shown.browser, RoleObject, scene.ball);
        // On the ball's row the release flips the flag, writes it to the row's data, deselects the
        // ball and sends one selection change.
        EXPECT_EQ(clickAt(c.eye ? shown.eye(ballRow) : shown.lock(ballRow)), 1);
        EXPECT_TRUE(pressSelected);
        EXPECT_FALSE((*scene.ball.*c.flag)());
        EXPECT_FALSE(ballRow->data(0, c.role).toBool());
        EXPECT_FALSE(scene.ball->selected());
        // The undo label names the box: "1 Undos (Visible)" or "1 Undos (Locked)".
        EXPECT_EQ(scene.view.getUndoText(), std::string("1 Undos (") + c.label + ")");

        scene.view.undo();
        // The object is looked up again by name, so the check holds whether the undo kept the
        // object or rebuilt it.
        const SmartPtr<Object> restored = objectNamed(scene.view, "Ball");
        ASSERT_FALSE(restored.isNull());
        EXPECT_TRUE((*restored.*c.flag)());
    }
}

TEST(ObjectBrowserTogglesTest, AllButtonsShowThenHideEveryObjectAndKeepTheSelection)
{
    struct Case
    {
        const char* label;
        QwtToolButton* (WidgetObjectBrowser::*button)() const;
        bool (Object::*flag)() const;
        void (Object::*set)(bool);
        int role;
        const char* onIcon;
        const char* offIcon;
    };
    // Each case names a button getter, the flag getter and setter, the row role and the icons for
    // its on and off states.
    const Case cases[] = {
        {"Visible", &WidgetObjectBrowser::buttonShowAll, &Object::visibleEnabled, &Object::setVisibleEnabled,
         RoleVisible, ":/icons/iconVisibleOn.svg", ":/icons/iconVisibleOff.svg"},
        {"Locked", &WidgetObjectBrowser::buttonEditAll, &Object::editEnabled, &Object::setEditEnabled, RoleEditable,
         ":/icons/iconUnlocked.svg", ":/icons/iconLocked.svg"},
    };
    const auto iconImage = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scene scene;
        ((*scene.child).*c.set)(false);
        ((*scene.ball).*c.set)(false);
        // The group is selected so the test can check that the buttons keep the selection.
        scene.view.selectObject(scene.group, true);
        WidgetObjectBrowser browser(nullptr, true);
        browser.update(&scene.view);
        QwtToolButton* button = (browser.*c.button)();
        QSignalSpy changed(&browser, &WidgetObjectBrowser::selectionChanged);

        // The first click turns every object on and checks the button; the second turns them all
        // off.
        for (bool value : {true, false}) {
            SCOPED_TRACE(value);
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(button->isChecked(), value);
            for (const SmartPtr<Object>& object : {scene.group, scene.child, scene.ball})
                EXPECT_EQ(((*object).*c.flag)(), value);
            EXPECT_TRUE(scene.group->selected());
            // The button shows the on picture when checked and the off picture otherwise, compared
            // as 16 x 16 images.
            EXPECT_EQ(iconImage(button->icon()), iconImage(QIcon(value ? c.onIcon : c.offIcon)));
            EXPECT_EQ(scene.view.getUndoText().find(std::string("(") + c.label + ")") != std::string::npos, true);
            // The rows follow when the browser's window ends.
            QSignalSpy timeout(browser.timer(), &QTimer::timeout);
            // Row data is checked only after the browser's timer fires, waiting at most 2000 ms.
            ASSERT_TRUE(timeout.wait(2000));
            EXPECT_EQ(rowOf(browser, RoleObject, scene.child)->data(0, c.role).toBool(), value);
        }
        // Two clicks give two selection changes and two undo entries.
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(scene.view.undoCount(), 2u);
    }
}

TEST(ObjectBrowserTogglesTest, MenuSendsTheCommandIdsOfItsEntries)
{
    WidgetObjectBrowser browser(nullptr, false);
    std::vector<int> ids;
    for (QAction* action : browser.menu()->actions())
        ids.push_back(action->isSeparator() ? -1 : action->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{53, 55, -1, 24, 133, -1, 11, 9, 5, 6, -1}));

    QSignalSpy commands(&browser, &WidgetObjectBrowser::signalToolButton);
    // Triggering the entry whose text is "&Cut" must send signalToolButton once, with that entry's
    // id, 9.
    for (QAction* action : browser.menu()->actions())
        if (action->text() == "&Cut")
            action->trigger();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), 9);

    browser.resize(200, 200);
    browser.show();
    // Opening at viewport point (10, 20) must show the menu at that point mapped to global
    // coordinates.
    browser.slotContextMenu(QPoint(10, 20));
    EXPECT_TRUE(browser.menu()->isVisible());
    EXPECT_EQ(browser.menu()->pos(), browser.tree()->viewport()->mapToGlobal(QPoint(10, 20)));
    // Hidden again before the browser goes out of scope.
    browser.menu()->hide();
}
