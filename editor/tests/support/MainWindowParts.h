// SPDX-License-Identifier: GPL-3.0-or-later
// The panels, dialogs and fields of a main window, found the way a user sees
// them, and a counter of a widget's paint events.
#pragma once

#include "App/DialogMain.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetProperties.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QToolBar>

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

    void clearCalls()
    {
        browser->clearCalls();
        dock->clearCalls();
        dialog->clearCalls();
        action->clearCalls();
        transformation->clearCalls();
        dataSource->clearCalls();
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
