// SPDX-License-Identifier: GPL-3.0-or-later
// The page of one view tab: the canvas with two scroll bars and a home button.
#pragma once

#include "Foundation/SmartPtr.h"

#include <QWidget>

class QCloseEvent;
class QPushButton;
class QScrollBar;

namespace Quarn2D {

class DialogMain;
class Object;
class QuarnWidget;
class View;

class DialogView : public QWidget
{
    Q_OBJECT

public:
    explicit DialogView(QWidget* parent);

    QuarnWidget* quarnWidget() const { return mpQuarnWidget; }
    QScrollBar* horizontalBar() const { return mpHBar; }
    QScrollBar* verticalBar() const { return mpVBar; }
    QPushButton* homeButton() const { return mpHome; }

    // The scroll bars' value for a view position: truncated toward zero and
    // held in the bar's range (the bar cannot show more).
    static int barValue(double position, int minimum, int maximum);

    // Loading, saving and closing (DialogViewFile.cpp).
    // Loads the file into the canvas's view; a file that exists but does not
    // load is warned about, and Save then asks for a name.
    void loadView(const QString& path);
    // Makes the view the content view of a group of parent.
    void loadView(View* parent, SmartPtr<Object> group);
    // Mode 0 "Save", mode 1 "Save As"; false when nothing was written.
    bool saveView(int mode);
    // The save question for an edited view; true when the view may go.
    bool closeView();
    // The file name a view of this name is saved under: the suffix of the
    // file part becomes ".q2d", a file part without one gets it appended.
    static QString saveName(const QString& viewName);
    // True while Save asks for a name because the loaded file was unreadable.
    bool asksForName() const { return mAskName; }

public slots:
    void slotHSlider(int value);
    void slotVSlider(int value);
    void slotHome();
    // The canvas moved its view: the bars follow without moving it back.
    void slotPosChanged(double x, double y);

signals:
    void signalToolButton(int id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void moveCenter(double x, double y);
    // Writes the file view under name; warns and gives false when it fails.
    bool writeView(View* view, const QString& name);
    bool confirmOverwrite(const QString& name);

    QuarnWidget* mpQuarnWidget = nullptr;
    QScrollBar* mpHBar = nullptr;
    QScrollBar* mpVBar = nullptr;
    QPushButton* mpHome = nullptr;
    bool mGuard = false;
    // The main window this page was made for; null outside one (tests).
    DialogMain* mpDialogMain = nullptr;
    bool mAskName = false;
    // A close that arrives while the save question is open is refused.
    bool mAsking = false;
};

} // namespace Quarn2D
