// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer, key and wheel input for a canvas that is never shown: events go
// straight to the widget, at drawing points mapped through its View.
#pragma once

#include "Canvas/QuarnWidget.h"

#include "Foundation/Observer.h"
#include "Model/Rectangle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuarnTest {

using namespace Quarn2D;

// Records the run-time events the canvas routes to its View.
class RecordingCanvas : public QuarnWidget
{
public:
    struct RunEvent
    {
        EMouseButton button;
        EMouseAction action;
        double x;
        double y;
    };

    RecordingCanvas() : QuarnWidget(nullptr) {}
    std::vector<RunEvent> runEvents;

protected:
    void sendMouseEvent(EMouseButton button, EMouseAction action, double x, double y) override
    {
        runEvents.push_back({button, action, x, y});
        QuarnWidget::sendMouseEvent(button, action, x, y);
    }
};

// Counts the View's notifications by code.
class NotifyCounter : public Observer
{
public:
    void update(Model*, int code) override { ++counts[code]; }
    int counts[16] = {};
};

// A filled 40 x 40 rectangle without outline, centred on (x, y).
inline SmartPtr<Object> square(double x, double y, double side = 40)
{
    Rectangle* rectangle = new Rectangle;
    PropertyRectangle geometry = rectangle->propertyRectangle();
    geometry.width = side;
    geometry.height = side;
    rectangle->setPropertyRectangle(geometry);
    PropertyLine line = rectangle->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    rectangle->setPropertyLine(line);
    rectangle->moveTo(x, y);
    // The box that picking and handles use.
    rectangle->calcVertexList();
    return SmartPtr<Object>(rectangle);
}

class CanvasInputFixture : public testing::Test
{
protected:
    static constexpr int kSize = 200;

    void SetUp() override
    {
        canvas = std::make_unique<RecordingCanvas>();
        canvas->resize(kSize, kSize);
        // Without a context this only hands the View the window size.
        canvas->initializeGL();
        view = canvas->view();
    }

    void setZoom(double zoom) { canvas->setZoom(zoom); }

    // The widget position of a drawing point.
    QPointF at(double x, double y) const
    {
        double px = 0;
        double py = 0;
        view->draw2screenpix(x, y, &px, &py);
        return {px, canvas->height() - py};
    }

    void mouse(QEvent::Type type, const QPointF& position, Qt::MouseButton button,
               Qt::MouseButtons held)
    {
        QMouseEvent event(type, position, canvas->mapToGlobal(position), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &event);
    }
    void press(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at(x, y), button, button);
    }
    void release(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at(x, y), button, Qt::NoButton);
    }
    void move(double x, double y, Qt::MouseButtons held = Qt::NoButton)
    {
        mouse(QEvent::MouseMove, at(x, y), Qt::NoButton, held);
    }
    // As the toolkit delivers it: press, release, double click, release.
    void doubleClick(double x, double y)
    {
        press(x, y);
        release(x, y);
        mouse(QEvent::MouseButtonDblClick, at(x, y), Qt::LeftButton, Qt::LeftButton);
        release(x, y);
    }
    void drag(double x0, double y0, double x1, double y1)
    {
        move(x0, y0);
        press(x0, y0);
        move(x1, y1, Qt::LeftButton);
        release(x1, y1);
    }
    void key(Qt::Key code, bool down)
    {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &event);
    }
    void wheel(double x, double y, int delta)
    {
        const QPointF position = at(x, y);
        QWheelEvent event(position, canvas->mapToGlobal(position), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas.get(), &event);
    }

    // Runs gesture, during which a context menu may open; the menu is
    // answered from a zero-delay timer: the entry with id is triggered (none
    // for 0). Returns the object name of the menu that opened, empty if none.
    std::string withMenu(const std::function<void()>& gesture, int id)
    {
        std::string opened;
        QTimer::singleShot(0, canvas.get(), [&opened, id] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = menu->objectName().toStdString();
            if (QAction* action = findAction(menu, id))
                action->trigger();
            menu->close();
        });
        gesture();
        // A gesture that opened no menu leaves the timer pending.
        QApplication::processEvents();
        return opened;
    }

    static QAction* findAction(QMenu* menu, int id)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* found = findAction(action->menu(), id))
                    return found;
            } else if (!action->isSeparator() && action->data().toInt() == id) {
                return action;
            }
        }
        return nullptr;
    }

    std::unique_ptr<RecordingCanvas> canvas;
    View* view = nullptr;
};

} // namespace QuarnTest
