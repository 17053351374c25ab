// SPDX-License-Identifier: GPL-3.0-or-later
// A small view for the object browser's tests, and an observer that passes
// the view's selection notifications to browsers the way the main window does.
#pragma once

#include "Browser/BrowserItemRole.h"
#include "Browser/BrowserMetaTypes.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Foundation/Observer.h"
#include "Kit/QwtToolButton.h"
#include "Kit/QwtTreeWidget.h"
#include "Model/Actions/Action.h"
#include "Model/Actions/Transformation.h"
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Model/Rectangle.h"
#include "View/View.h"

#include <QTreeWidgetItem>

#include <string>
#include <vector>

namespace BrowserScene {

using namespace Quarn2D;

inline SmartPtr<Object> named(Object* object, const std::string& name)
{
    SmartPtr<Object> handle(object);
    PropertyObject record = handle->propertyObject();
    record.name = name;
    record.setChangedProp(PropertyObject::ChangedName);
    handle->setPropertyObject(record);
    return handle;
}

inline SmartPtr<Action> action(EActionType type, const std::string& variable)
{
    SmartPtr<Action> handle(new Action);
    handle->setType(type);
    ActionParameter parameter = handle->actionParameter();
    parameter.variable = variable;
    handle->setActionParameter(parameter);
    return handle;
}

inline SmartPtr<Transformation> transformation(ETransformationType type)
{
    SmartPtr<Transformation> handle(new Transformation);
    handle->setType(type);
    return handle;
}

// Top level: "Group" (transformations Rotate and Scale, action Rotate
// unbound, child "Child") and "Ball" (action Scale bound to A.x).
struct Scene
{
    SmartPtr<Object> group = named(new Group, "Group");
    SmartPtr<Object> child = named(new Rectangle, "Child");
    SmartPtr<Object> ball = named(new Ellipse, "Ball");
    SmartPtr<Transformation> rotate = transformation(TransformationRotate);
    SmartPtr<Transformation> scale = transformation(TransformationScale);
    SmartPtr<Action> groupAction = action(ActionRotate, "None");
    SmartPtr<Action> ballAction = action(ActionScale, "A.x");
    View view;

    Scene()
    {
        group->transformations().append(rotate);
        group->transformations().append(scale);
        group->actions().append(groupAction);
        group->objects().append(child);
        ball->actions().append(ballAction);
        view.objects().append(group);
        view.objects().append(ball);
    }
};

// Runs updateSelection on every browser for NotifySelection.
struct SelectionRelay : Observer
{
    std::vector<WidgetObjectBrowser*> browsers;
    void update(Model* /*model*/, int code) override
    {
        if (code == NotifySelection)
            for (WidgetObjectBrowser* browser : browsers)
                browser->updateSelection();
    }
};

// The row that shows the handle, searched through the whole tree.
template <class T>
QTreeWidgetItem* rowOf(WidgetObjectBrowser& browser, int role, const SmartPtr<T>& handle)
{
    std::vector<QTreeWidgetItem*> open;
    for (int i = browser.tree()->topLevelItemCount() - 1; i >= 0; --i)
        open.push_back(browser.tree()->topLevelItem(i));
    while (!open.empty()) {
        QTreeWidgetItem* item = open.back();
        open.pop_back();
        if (item->data(0, role).value<SmartPtr<T>>() == handle && (role != RoleObject || item->data(0, RoleObjectRow).toBool()))
            return item;
        for (int i = item->childCount() - 1; i >= 0; --i)
            open.push_back(item->child(i));
    }
    return nullptr;
}

} // namespace BrowserScene
