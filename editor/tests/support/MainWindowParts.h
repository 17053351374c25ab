// SPDX-License-Identifier: GPL-3.0-or-later
// The panels, dialogs and fields of a main window, found the way a user sees
// them, and a counter of a widget's paint events.
#pragma once

#include "App/DialogMain.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Browser/BrowserItemRole.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtTreeWidget.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetProperties.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace QuarnEditorTest {

struct MainWindowParts
{
    explicit MainWindowParts(Quarn2D::DialogMain& main)
        : browser(main.findChild<Quarn2D::WidgetObjectBrowser*>())
        , dock(main.findChild<Quarn2D::WidgetProperties*>())
        , dialog(main.dialogProperties())
        , action(main.findChild<Quarn2D::DialogAction*>())
        , transformation(main.findChild<Quarn2D::DialogTransformation*>())
        , dataSource(main.findChild<Quarn2D::DialogDataSource*>())
        , zoom(main.findChild<QToolBar*>("ToolbarEdit")->findChild<QComboBox*>())
    {
        // The Object Properties bar in its order: name, then X, Y, Z, W, H.
        QToolBar* bar = main.findChild<QToolBar*>("ToolbarObjectProperties");
        for (QAction* entry : bar->actions()) {
            QWidget* widget = bar->widgetForAction(entry);
            if (auto* spin = qobject_cast<Quarn2D::QwtDoubleSpinBox*>(widget))
                fields.push_back(spin);
            else if (auto* line = qobject_cast<QLineEdit*>(widget))
                name = line;
        }
    }

    // Marks the browsers stale and hands both hosts the marker records, so
    // that browserRefresh() and hostRefresh() can tell what came after.
    void clearCalls()
    {
        staleBrowser(browser);
        staleBrowser(dialog->browser());
        staleBrowser(action->browser());
        staleBrowser(transformation->browser());
        markHost(*dock, dockMarks);
        markHost(*dialog, dialogMarks);
    }

    // The records a host was handed since clearCalls(), in the hosts' order:
    // "Object Fill Line Rectangle Ellipse Text Polygon" for all seven.
    QString dockRefresh() const { return refreshOf(*dock, dockMarks); }
    QString dialogRefresh() const { return refreshOf(*dialog, dialogMarks); }
    // The dialog's browser refreshes, as browserRefresh() reads them.
    QString dialogBrowserRefresh() const { return refreshOf(dialog->browser()); }

    // A host's record kinds, each reduced to a text that a record taken from
    // a view never matches after markHost() handed in the marker.
    template <class Host>
    static QStringList keysOf(const Host& host)
    {
        auto color = [](const ::Color& c) { return QString("%1,%2,%3,%4").arg(c.r()).arg(c.g()).arg(c.b()).arg(c.a()); };
        const Quarn2D::PropertyRectangle rectangle = host.propertyRectangle();
        const Quarn2D::PropertyEllipse ellipse = host.propertyEllipse();
        const Quarn2D::PropertyPolygon polygon = host.propertyPolygon();
        QString points;
        for (const Quarn2D::PropertyPolygon::Point& point : polygon.points)
            points += QString("%1,%2;").arg(point.position.x).arg(point.position.y);
        return {QString::fromStdString(host.propertyObject().name),
                color(host.propertyFill().color()),
                color(host.propertyLine().color()) + QString(" %1").arg(host.propertyLine().lineWidth()),
                QString("%1 %2 %3").arg(rectangle.width).arg(rectangle.height).arg(rectangle.radiusX),
                QString("%1 %2 %3").arg(ellipse.width).arg(ellipse.height).arg(ellipse.a1),
                QString::fromStdString(host.propertyText().text),
                points + (polygon.closed ? "closed" : "")};
    }

    template <class Host>
    static void markHost(Host& host, QStringList& marks)
    {
        Quarn2D::PropertyObject object = host.propertyObject();
        object.name = "marker";
        host.setPropertyObject(object);
        Quarn2D::PropertyFill fill = host.propertyFill();
        fill.setColor(::Color(1, 2, 3, 4));
        host.setPropertyFill(fill);
        Quarn2D::PropertyLine line = host.propertyLine();
        line.setColor(::Color(5, 6, 7, 8));
        line.setLineWidth(7.25);
        host.setPropertyLine(line);
        Quarn2D::PropertyRectangle rectangle = host.propertyRectangle();
        rectangle.width = 321.5;
        rectangle.height = 123.5;
        rectangle.radiusX = 3.5;
        host.setPropertyRectangle(rectangle);
        Quarn2D::PropertyEllipse ellipse = host.propertyEllipse();
        ellipse.width = 321.5;
        ellipse.height = 123.5;
        ellipse.a1 = 12.5;
        host.setPropertyEllipse(ellipse);
        Quarn2D::PropertyText text = host.propertyText();
        text.text = "marker";
        host.setPropertyText(text);
        Quarn2D::PropertyPolygon polygon = host.propertyPolygon();
        polygon.points.assign(1, Quarn2D::PropertyPolygon::Point());
        polygon.points.front().position = glm::vec3(-321.5f, 123.5f, 0.0f);
        host.setPropertyPolygon(polygon);
        // What the host gives back, should a panel round a value.
        marks = keysOf(host);
    }

    template <class Host>
    static QString refreshOf(const Host& host, const QStringList& marks)
    {
        static const char* const kinds[] = {"Object", "Fill", "Line", "Rectangle", "Ellipse", "Text", "Polygon"};
        const QStringList now = keysOf(host);
        QStringList seen;
        for (int i = 0; i < now.size(); ++i)
            if (marks.isEmpty() || now.at(i) != marks.value(i))
                seen << kinds[i];
        return seen.join(' ');
    }

    // Rebuilds a browser's rows for its view now, then marks every object
    // row "stale" and unselected without telling anyone and closes the
    // rebuild window, so that browserRefresh() can tell what came after.
    // The action and transformation dialogs pass each of their refreshes on
    // to their own browser, so theirs are read the same way.
    void staleBrowser() { staleBrowser(browser); }
    static void staleBrowser(Quarn2D::WidgetObjectBrowser* browser)
    {
        browser->timer()->stop();
        browser->update(browser->view());
        browser->timer()->stop();
        QSignalBlocker blocker(browser->tree());
        for (QTreeWidgetItemIterator it(browser->tree()); *it; ++it) {
            if ((*it)->data(0, Quarn2D::RoleObjectRow).toBool())
                (*it)->setText(0, "stale");
            (*it)->setSelected(false);
        }
    }

    // What reached the browser since staleBrowser(), read from its rows:
    // "update" for a rebuild (it restarts the window), otherwise
    // "updateSelection" when rows show the view's selection again and
    // "updateNames" when object rows show names again.
    QString browserRefresh() const { return refreshOf(browser); }
    QString actionRefresh() const { return refreshOf(action->browser()); }
    QString transformationRefresh() const { return refreshOf(transformation->browser()); }

    static QString refreshOf(Quarn2D::WidgetObjectBrowser* browser)
    {
        if (browser->timer()->isActive())
            return "update";
        bool selected = false;
        bool renamed = false;
        for (QTreeWidgetItemIterator it(browser->tree()); *it; ++it) {
            selected = selected || (*it)->isSelected();
            renamed = renamed || ((*it)->data(0, Quarn2D::RoleObjectRow).toBool() && (*it)->text(0) != "stale");
        }
        QStringList seen;
        if (selected)
            seen << "updateSelection";
        if (renamed)
            seen << "updateNames";
        return seen.join(' ');
    }

    Quarn2D::QwtDoubleSpinBox* x() const { return fields.at(0); }
    Quarn2D::QwtDoubleSpinBox* y() const { return fields.at(1); }
    Quarn2D::QwtDoubleSpinBox* z() const { return fields.at(2); }
    Quarn2D::QwtDoubleSpinBox* width() const { return fields.at(3); }
    Quarn2D::QwtDoubleSpinBox* height() const { return fields.at(4); }

    Quarn2D::WidgetObjectBrowser* browser;
    Quarn2D::WidgetProperties* dock;
    Quarn2D::DialogProperties* dialog;
    Quarn2D::DialogAction* action;
    Quarn2D::DialogTransformation* transformation;
    Quarn2D::DialogDataSource* dataSource;
    QComboBox* zoom;
    QLineEdit* name = nullptr;
    std::vector<Quarn2D::QwtDoubleSpinBox*> fields;
    QStringList dockMarks;
    QStringList dialogMarks;
};

// Counts the paint events a widget receives; repainted() lets the pending
// ones arrive first.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    void reset()
    {
        QCoreApplication::processEvents();
        mCount = 0;
    }
    bool repainted()
    {
        QCoreApplication::processEvents();
        return mCount > 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mCount;
        return false;
    }

private:
    int mCount = 0;
};

} // namespace QuarnEditorTest
