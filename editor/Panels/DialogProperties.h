// SPDX-License-Identifier: GPL-3.0-or-later
// The "Object Properties" window: the object browser beside one page per
// property panel; each page's edits leave as the dialog's signal of that record.
#pragma once

#include "PropertyPanels.h"

#include <QDialog>

class QButtonGroup;
class QStackedWidget;

namespace Quarn2D {

class View;
class WidgetObjectBrowser;

class DialogProperties : public QDialog, public PropertyPanels
{
    Q_OBJECT

public:
    explicit DialogProperties(QWidget* parent);

    // Hands the view to the browser; null empties it, the pages keep their records.
    void update(View* view);
    void updateSelection();
    void updateNames();
    void updateValues();

    WidgetObjectBrowser* browser() const { return mpBrowser; }
    // The view last handed to update().
    View* view() const { return mpView; }

signals:
    void selectionChanged();
    void signalChanged();
    void signalObjectChanged();
    void signalFillChanged();
    void signalLineChanged();
    void signalRectangleChanged();
    void signalEllipseChanged();
    void signalTextChanged();
    void signalPolygonChanged();
    // The label of the undo step to register, or to start or extend.
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

public slots:
    void slotClose();

private:
    template <typename Panel>
    Panel* addPage(int id, const QString& text, const char* icon, void (DialogProperties::*changed)());

    View* mpView = nullptr;
    WidgetObjectBrowser* mpBrowser = nullptr;
    QButtonGroup* mpPages = nullptr;
    QStackedWidget* mpStack = nullptr;
};

} // namespace Quarn2D
