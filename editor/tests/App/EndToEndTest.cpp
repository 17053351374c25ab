// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// Runs alone.
// Starts the editor itself.
// A new user's road: two rectangles drawn, one filled red with undo and redo,
// a generated-signal source bound to both through fill actions, the view run
// and stopped, saved and closed; then the built viewer and editor on the
// saved file. Everything is done through keys, clicks and typing.
#include "App/DialogMain.h"
#include "App/Quarn.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogGetAction.h"
#include "Binding/DialogGetDataSource.h"
#include "Binding/DialogGetVariable.h"
#include "Browser/BrowserItemRole.h"
#include "Browser/BrowserMetaTypes.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Canvas/QuarnWidget.h"
#include "DataSource/DataSource.h"
#include "DataSource/DataSourceAuto.h"
#include "Kit/QwtTreeWidget.h"
#include "Model/Actions/Action.h"
#include "Model/Object.h"
#include "Panels/WidgetCollapse.h"
#include "Panels/WidgetProperties.h"
#include "Pickers/WidgetColorButton.h"
#include "View/View.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Xlib's macros (None, Bool, KeyPress...) break Qt's and GoogleTest's headers:
// it comes last.
#include "support/ChildProcess.h"
#include "support/ProcessWindow.h"
#include "support/TempFolder.h"
#include "support/WaitForDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Quarn2D;

namespace {

// Folders set by the build. outputFile appends names to kOutputDir directly.
const std::string kBinDir = QUARN_TEST_BIN_DIR;
const std::string kOutputDir = QUARN_TEST_OUTPUT_DIR;
constexpr int kWaitMs = 20000;
// A program under the sanitizers on a loaded machine starts slowly.
constexpr int kProgramWaitMs = 90000;
// The largest difference allowed per colour channel, out of 255.
constexpr int kTolerance = 8;

// The folders main made: the HOME and the working folder.
std::string gHome;
std::string gWork;

// Reads the whole file as raw bytes, because firstZipEntry checks binary offsets.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Alpha is ignored. For example, (249,6,0) is near red, while (240,0,0) is not, since 15 is more
// than 8.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// Only the low 24 bits, in lowercase hex without leading zeros. For example, kBlue prints "ff" and
// kRed prints "ff0000".
std::string hex(QRgb colour)
{
    std::ostringstream text;
    text << std::hex << (colour & 0xffffffu);
    return text.str();
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRulerGrey = qRgb(204, 204, 204);

// Walks the list from its start. An index past the end gives an empty SmartPtr instead of reading
// beyond the list.
template <typename T>
SmartPtr<T> nth(const PtrList<T>& list, size_t index)
{
    return index < list.size() ? *std::next(list.begin(), static_cast<std::ptrdiff_t>(index)) : SmartPtr<T>();
}

// ---- finding what a user sees ------------------------------------------------

template <typename Widget>
Widget* byText(QWidget* root, const QString& text)
{
    for (Widget* widget : root->findChildren<Widget*>()) {
        if (widget->isVisible() && (widget->text() == text || widget->toolTip() == text))
            return widget;
    }
    return nullptr;
}

// Matches the exact text, ampersand included, as in "&File".
QAction* actionByText(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The field beside a label of a group's grid.
QWidget* fieldBeside(QGroupBox* group, const QString& label)
{
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    if (!grid)
        return nullptr;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        auto* text = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (text && text->text() == label) {
            QLayoutItem* field = grid->itemAtPosition(row, 1);
            return field ? field->widget() : nullptr;
        }
    }
    return nullptr;
}

QGroupBox* groupByTitle(QWidget* root, const QString& title)
{
    for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (group->title() == title)
            return group;
    }
    return nullptr;
}

// Clicks the centre unless a point is given. A point of (0,0) counts as none, because QPoint's
// null test cannot tell it apart. A null widget fails the test instead of crashing.
void click(QWidget* widget, QPoint at = QPoint())
{
    if (!widget) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

// Scrolls first, so the row's rectangle lies inside the viewport when it is clicked.
void clickRow(QTreeWidget* tree, QTreeWidgetItem* row)
{
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
}

// Return by default; Tab in a dialog whose default button closes it.
void typeInto(QLineEdit* edit, const QString& text, Qt::Key done = Qt::Key_Return)
{
    click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, done);
}

// Answers the next modal window of the class from a polling timer, so a
// dialog that takes its time to show is still met. A modal window of another
// class fails the test and is closed.
template <typename Dialog>
void answerModal(const std::function<void(Dialog&)>& step)
{
    // The timer lives on the heap and is deleted only when it finds its dialog or gives up. The
    // timer must be started before the action that opens the modal window: that window's own event
    // loop blocks the caller, but the timer keeps firing inside it. QMessageBox is a QDialog too,
    // so an unexpected box is also rejected.
    auto* timer = new QTimer;
    auto started = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, step, started]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            timer->stop();
            timer->deleteLater();
            step(*dialog);
            // An answer that did not close it must not hang the run.
            QPointer<Dialog> open(dialog);
            QTimer::singleShot(kWaitMs, [open]() {
                if (open && open->isVisible()) {
                    ADD_FAILURE() << "the answer left " << open->windowTitle().toStdString() << " open";
                    open->reject();
                }
            });
            return;
        }
        if (auto* other = qobject_cast<QDialog*>(modal)) {
            ADD_FAILURE() << "unexpected modal window " << other->windowTitle().toStdString();
            other->reject();
        }
        // After kWaitMs with no matching window, the timer stops itself, so a missing dialog
        // cannot keep a timer running after the test.
        if (std::chrono::steady_clock::now() - *started > std::chrono::milliseconds(kWaitMs)) {
            ADD_FAILURE() << "the expected modal window did not come";
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Fails the test for every question box that shows while it lives.
class NoQuestions
{
public:
    // Polls every 20 ms and rejects any message box so the run goes on. The timer stops when the
    // object goes out of scope.
    NoQuestions()
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, []() {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected question " << box->text().toStdString();
                box->reject();
            }
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

// ---- processes and the X side ---------------------------------------------------

// Where a started program's output goes; a fresh build has no output folder yet.
std::string outputFile(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::create_directories(kOutputDir, ignored);
    return kOutputDir + name + ".out";
}

// A built program in the working folder with the test's HOME.
class Program : public QuarnTest::ChildProcess
{
public:
    Program(const std::string& name, const std::vector<std::string>& args)
        : ChildProcess(kBinDir + name, args, outputFile(name), gWork, {"HOME="}, {"HOME=" + gHome})
    {
    }

    // Waits up to 30 seconds by default and returns ChildProcess::wait's result.
    int wait(double seconds = 30.0) { return ChildProcess::wait(seconds); }
};

// Xlib's default handler ends the process on an X error. Returning 0 instead lets a window that
// vanishes between finding and reading it pass without killing the test.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

struct XWindowState : QuarnTest::ProcessWindow
{
    std::string title;
};

// Reads up to 1024 units of the UTF-8 window name. The title stays empty when the property is
// missing or of another type.
std::string windowTitle(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return title;
}

// The process's largest viewable top-level window with its title.
XWindowState findWindow(Display* display, pid_t pid)
{
    // Only the ProcessWindow part is assigned. The title is read only when a window was found.
    XWindowState state;
    static_cast<QuarnTest::ProcessWindow&>(state) = QuarnTest::findProcessWindow(display, pid);
    if (state.window)
        state.title = windowTitle(display, state.window);
    return state;
}

// Copies the window's pixels one by one, keeping the low 24 bits and forcing alpha opaque. A null
// QImage means XGetImage failed.
QImage grabWindow(Display* display, const XWindowState& state)
{
    XImage* image = XGetImage(display, state.window, 0, 0, static_cast<unsigned>(state.width),
                              static_cast<unsigned>(state.height), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage picture(state.width, state.height, QImage::Format_RGB32);
    for (int y = 0; y < state.height; ++y)
        for (int x = 0; x < state.width; ++x)
            picture.setPixel(x, y, 0xff000000u | (static_cast<QRgb>(XGetPixel(image, x, y)) & 0xffffffu));
    XDestroyImage(image);
    return picture;
}

// The first entry's name of a zip archive, from its first local header.
std::string firstZipEntry(const std::string& archive)
{
    // A local header is at least 30 bytes long and starts with the PK 3 4 signature. Anything else
    // gives an empty name.
    if (archive.size() < 30 || archive.compare(0, 4, "PK\x03\x04") != 0)
        return std::string();
    const auto byte = [&archive](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(archive[at])); };
    // The name length is little-endian in bytes 26 and 27. For example, 8 and 0 give 8, enough for
    // "View.xml", which starts at byte 30.
    const size_t length = byte(26) | (byte(27) << 8);
    return archive.substr(30, length);
}

// ---- the scenario --------------------------------------------------------------

class EndToEndTest : public testing::Test
{
protected:
    // Pictures are written only for a failed run, one PNG per kept step name, so a passing run
    // leaves no files behind.
    void TearDown() override
    {
        if (!HasFailure())
            return;
        std::filesystem::create_directories(kOutputDir);
        for (const auto& [step, image] : mGrabs)
            image.save(QString::fromStdString(kOutputDir + step + ".png"));
    }

    // The canvas picture, kept under the step's name for a failed run.
    QImage grab(const std::string& step)
    {
        QImage image = mCanvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        mGrabs.emplace_back(step, image);
        return image;
    }

    // Polls grabs until check holds for one; that grab is kept under step.
    bool waitForCanvas(const std::string& step, const std::function<bool(const QImage&)>& check)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            QImage image = mCanvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
            if (check(image)) {
                mGrabs.emplace_back(step, image);
                return true;
            }
            QTest::qWait(50);
        }
        grab(step);
        return false;
    }

    // The widget pixel of a drawing point.
    QPoint pixel(double x, double y) const
    {
        double px = 0;
        double py = 0;
        mCanvas->view()->draw2screenpix(x, y, &px, &py);
        return QPoint(static_cast<int>(px), mCanvas->height() - 1 - static_cast<int>(py));
    }
    QRgb at(const QImage& image, double x, double y) const
    {
        const QPoint p = pixel(x, y);
        return image.pixel(p);
    }

    // Sent straight to the canvas and handled before sendEvent returns, with no window activation
    // needed.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(mCanvas->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(mCanvas, &event);
    }
    // A hover, a press, four moves with the button held, then a release. From (100,300) to
    // (300,200), the moves pass (150,275), (200,250), (250,225) and (300,200).
    void drag(double x0, double y0, double x1, double y1)
    {
        const QPoint from = pixel(x0, y0);
        const QPoint to = pixel(x1, y1);
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTest::qWait(50);
    }

    // Only the first key of the sequence is sent, which is enough for single shortcuts such as
    // Ctrl+Q.
    void keys(QKeySequence sequence)
    {
        const QKeyCombination key = sequence[0];
        // Without a window manager a closed drop-down leaves no window
        // active; the click a user gives the window first comes to this.
        if (QApplication::activeWindow() != mMain) {
            mMain->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(mMain, kWaitMs));
        }
        QTest::keyClick(mMain, key.key(), key.keyboardModifiers());
        QTest::qWait(50);
    }

    // A menu bar entry and then an entry of its menu, clicked where they show.
    void menu(const QString& title, const QString& entry)
    {
        QMenuBar* bar = mMain->menuBar();
        QAction* top = actionByText(bar->actions(), title);
        ASSERT_TRUE(top && top->menu()) << title.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        QMenu* opened = top->menu();
        ASSERT_TRUE(QTest::qWaitFor([opened]() { return opened->isVisible(); }, kWaitMs)) << title.toStdString();
        QAction* item = actionByText(opened->actions(), entry);
        ASSERT_TRUE(item) << entry.toStdString();
        QTest::mouseClick(opened, Qt::LeftButton, Qt::NoModifier, opened->actionGeometry(item).center());
        QTest::qWait(50);
    }

    void drawRectangle(double x0, double y0, double x1, double y1);
    void fillFirstRed();
    void addDataSource();
    void bindActions();
    void runAndStop();
    void saveAndQuit();
    void checkFile();
    void runViewer();
    void runEditor();

    // Set when the test starts; mCanvas is the new view's canvas from step 1 on.
    DialogMain* mMain = nullptr;
    QuarnWidget* mCanvas = nullptr;
    std::vector<std::pair<std::string, QImage>> mGrabs;
    // The running canvas's colours at the probes of the first rectangle.
    QRgb mRunLeft = 0;
    QRgb mRunRight = 0;
    std::string mFile;
};

// Probes keep clear of the grid lines every 20 units and of the edges.
constexpr double kProbeY = 70;
constexpr double kLeftX = 70;
constexpr double kRightX = 130;
constexpr double kEmptyX = 230;
constexpr double kSecondY = 170;

void EndToEndTest::drawRectangle(double x0, double y0, double x1, double y1)
{
    auto* button = byText<QToolButton>(mMain, "Rectangle");
    ASSERT_TRUE(button);
    click(button);
    // A checked button shows the tool is active before the drag draws with it.
    ASSERT_TRUE(button->isChecked());
    drag(x0, y0, x1, y1);
}

void EndToEndTest::fillFirstRed()
{
    auto* properties = mMain->findChild<WidgetProperties*>();
    ASSERT_TRUE(properties);
    WidgetCollapse* section = nullptr;
    // The last matching section is kept if several have this header.
    for (WidgetCollapse* candidate : properties->findChildren<WidgetCollapse*>())
        if (candidate->header()->text() == "Fill Properties")
            section = candidate;
    ASSERT_TRUE(section);
    click(section->header());
    auto* colour = section->findChild<WidgetColorButton*>();
    ASSERT_TRUE(colour);
    // Waits until the button is fully visible after the section opens, so the click lands on it
    // and not on a half-shown edge.
    ASSERT_TRUE(QTest::qWaitFor([colour]() { return colour->isVisible() && colour->visibleRegion().boundingRect().height() == colour->height(); }, kWaitMs));

    // The drop-down runs its own loop: the palette is answered from a timer.
    bool picked = false;
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, &picked]() {
        QWidget* popup = QApplication::activePopupWidget();
        auto* palette = popup ? popup->findChild<QButtonGroup*>("paletteGroup") : nullptr;
        if (!palette || !palette->button(0) || !palette->button(0)->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        // The first palette button is clicked; Escape then closes the drop-down, and picked lets
        // the wait below finish.
        click(palette->button(0));
        picked = true;
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    timer->start();
    click(colour);
    ASSERT_TRUE(QTest::qWaitFor([&picked]() { return picked && !QApplication::activePopupWidget(); }, kWaitMs));
}

void EndToEndTest::addDataSource()
{
    menu("&Config", "&Datasources");
    auto* dialog = mMain->findChild<DialogDataSource*>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWaitMs));

    // Armed before "New Datasource" is clicked, because the picker's modal loop would block this
    // code.
    answerModal<DialogGetDataSource>([](DialogGetDataSource& picker) {
        auto* list = picker.findChild<QListWidget*>();
        const QList<QListWidgetItem*> rows = list->findItems("Auto Data", Qt::MatchExactly);
        if (rows.isEmpty()) {
            ADD_FAILURE() << "no Auto Data row";
            picker.reject();
            return;
        }
        list->scrollToItem(rows.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(rows.front()).center());
        click(byText<QAbstractButton>(&picker, "Ok"));
    });
    click(byText<QAbstractButton>(dialog, "New Datasource"));
    auto* sources = dialog->findChild<QTreeWidget*>();
    // Exactly one source row shows that the picker's choice was applied.
    ASSERT_TRUE(QTest::qWaitFor([sources]() { return sources->topLevelItemCount() == 1; }, kWaitMs));
    clickRow(sources, sources->topLevelItem(0));

    auto* variables = dialog->findChild<QListWidget*>();
    QGroupBox* form = groupByTitle(dialog, "Variable Options");
    ASSERT_TRUE(variables && form);
    const struct
    {
        const char* name;
        const char* type;
        const char* frequency;
        const char* min;
        const char* max;
    } rows[] = {{"level", nullptr, nullptr, "0.5", "0.5"}, {"saw", "SAW 1", "1", "0", "1"}};
    QStringList named;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = variables->count();
        click(byText<QAbstractButton>(dialog, "New Variable"));
        ASSERT_TRUE(QTest::qWaitFor([&]() { return variables->count() == before + 1; }, kWaitMs));
        // The list is sorted: the new row is the one not named yet.
        QListWidgetItem* added = nullptr;
        for (int i = 0; i < variables->count(); ++i)
            if (!named.contains(variables->item(i)->text()))
                added = variables->item(i);
        ASSERT_TRUE(added);
        named << row.name;
        variables->scrollToItem(added);
        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::NoModifier, variables->visualItemRect(added).center());
        QTest::qWait(50);

        auto* name = qobject_cast<QLineEdit*>(fieldBeside(form, "Name"));
        ASSERT_TRUE(name);
        // Tab moves on without pressing the dialog's default button, which Return could trigger.
        typeInto(name, row.name, Qt::Key_Tab);
        if (row.type) {
            auto* type = qobject_cast<QComboBox*>(fieldBeside(form, "Type"));
            ASSERT_TRUE(type);
            const int index = type->findText(row.type);
            ASSERT_GE(index, 0);
            // Chosen from the open list with the keys a user would press.
            click(type);
            ASSERT_TRUE(QTest::qWaitFor([type]() { return type->view()->isVisible(); }, kWaitMs));
            type->view()->setCurrentIndex(type->model()->index(index, 0));
            QTest::keyClick(type->view(), Qt::Key_Return);
            ASSERT_EQ(type->currentText(), row.type);
        }
        if (row.frequency) {
            auto* frequency = qobject_cast<QAbstractSpinBox*>(fieldBeside(form, "Frequency"));
            ASSERT_TRUE(frequency);
            click(frequency);
            frequency->selectAll();
            QTest::keyClicks(frequency, row.frequency);
            QTest::keyClick(frequency, Qt::Key_Tab);
        }
        for (const auto& [label, value] : {std::make_pair("Min", row.min), std::make_pair("Max", row.max)}) {
            auto* edit = qobject_cast<QLineEdit*>(fieldBeside(form, label));
            ASSERT_TRUE(edit) << label;
            typeInto(edit, value, Qt::Key_Tab);
        }
    }
    click(byText<QAbstractButton>(dialog, "Close"));
    ASSERT_TRUE(QTest::qWaitFor([dialog]() { return !dialog->isVisible(); }, kWaitMs));
}

void EndToEndTest::bindActions()
{
    menu("&Object", "&Action Routines");
    auto* dialog = mMain->findChild<DialogAction*>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWaitMs));
    QTreeWidget* tree = dialog->browser()->tree();
    // Waits until the browser lists exactly two object rows, one for each drawn rectangle.
    ASSERT_TRUE(QTest::qWaitFor([tree]() {
        int rows = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            rows += (*it)->data(0, RoleObjectRow).toBool() ? 1 : 0;
        return rows == 2;
    }, kWaitMs));

    const struct
    {
        int object;
        const char* source;
        const char* variable;
    } bindings[] = {{0, "AutoData", "level"}, {1, "AutoData", "saw"}};
    for (const auto& binding : bindings) {
        SCOPED_TRACE(binding.variable);
        // The row that stands for the object, as the browser lists them.
        const SmartPtr<Object> object = nth(mCanvas->view()->objects(), binding.object);
        QTreeWidgetItem* row = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, RoleObjectRow).toBool() &&
                (*it)->data(0, RoleObject).value<SmartPtr<Object>>().get() == object.get())
                row = *it;
        ASSERT_TRUE(row);
        clickRow(tree, row);
        QTest::qWait(100);

        // The action picker is answered with "Fill" when "New Action" opens it.
        answerModal<DialogGetAction>([](DialogGetAction& picker) { click(byText<QAbstractButton>(&picker, "Fill")); });
        click(byText<QAbstractButton>(dialog, "New Action"));
        QPushButton* variableButton = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&]() {
            // The last visible variable button is taken, so an older hidden one from an earlier
            // action is not clicked.
            for (QPushButton* button : dialog->findChildren<QPushButton*>("buttonVariable"))
                if (button->isVisible())
                    variableButton = button;
            return variableButton != nullptr;
        }, kWaitMs));

        const QString source = binding.source;
        const QString variable = binding.variable;
        answerModal<DialogGetVariable>([source, variable](DialogGetVariable& picker) {
            auto* variables = picker.findChild<QTreeWidget*>();
            QTreeWidgetItem* found = nullptr;
            for (int i = 0; i < variables->topLevelItemCount(); ++i) {
                QTreeWidgetItem* top = variables->topLevelItem(i);
                // Only children of the top-level row named after the source are searched.
                for (int j = 0; top->text(0) == source && j < top->childCount(); ++j)
                    if (top->child(j)->text(0) == variable)
                        found = top->child(j);
            }
            // On a miss, every row's text goes into the failure message, and the picker is
            // rejected so the run does not hang.
            if (!found) {
                QStringList rows;
                for (QTreeWidgetItemIterator it(variables); *it; ++it)
                    rows << (*it)->text(0);
                ADD_FAILURE() << "no row " << variable.toStdString() << " among " << rows.join(", ").toStdString();
                picker.reject();
                return;
            }
            clickRow(variables, found);
            click(byText<QAbstractButton>(&picker, "Ok"));
        });
        click(variableButton);
        // The button text "AutoData.level" or "AutoData.saw" shows that the binding took.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return variableButton->text() == source + "." + variable; }, kWaitMs))
            << variableButton->text().toStdString();
    }
    click(byText<QAbstractButton>(dialog, "Close"));
    ASSERT_TRUE(QTest::qWaitFor([dialog]() { return !dialog->isVisible(); }, kWaitMs));
}

void EndToEndTest::runAndStop()
{
    const QRgb empty = at(grab("before run"), kEmptyX, kProbeY);
    // F2 starts the run here and stops it below.
    keys(QKeySequence(Qt::Key_F2));
    // With level fixed at 0.5, the first rectangle's left probe is red. Its right probe matches
    // the empty workspace.
    ASSERT_TRUE(waitForCanvas("running", [&](const QImage& image) {
        return near(at(image, kLeftX, kProbeY), kRed) &&
               near(at(image, kRightX, kProbeY), at(image, kEmptyX, kProbeY));
    })) << "first rectangle half filled";
    QImage running = mGrabs.back().second;
    mRunLeft = at(running, kLeftX, kProbeY);
    mRunRight = at(running, kRightX, kProbeY);
    EXPECT_TRUE(near(mRunRight, empty)) << hex(mRunRight) << " " << hex(empty);

    // The ruler strips: the left one's middle and the top one's.
    const QRgb workspace = at(running, kEmptyX, kProbeY);
    // Probes in the left and top ruler strips match the workspace while running, so the rulers are
    // hidden.
    const QPoint rulerProbes[] = {{5, running.height() / 2}, {running.width() / 2, 5}};
    for (const QPoint& probe : rulerProbes)
        EXPECT_TRUE(near(running.pixel(probe), workspace))
            << "ruler at " << probe.x() << "," << probe.y() << ": " << hex(running.pixel(probe));

    // The saw: the filled width of the second rectangle moves.
    const auto filledWidth = [this](const QImage& image) {
        int count = 0;
        for (int x = pixel(50, kSecondY).x() + 5; x < pixel(150, kSecondY).x() - 5; ++x)
            count += near(image.pixel(x, pixel(50, kSecondY).y()), kBlue) ? 1 : 0;
        return count;
    };
    const int first = filledWidth(running);
    EXPECT_TRUE(waitForCanvas("saw moves", [&](const QImage& image) { return filledWidth(image) != first; }));

    keys(QKeySequence(Qt::Key_F2));
    // Stopped, the first rectangle shows its design fill again, red at both probes.
    ASSERT_TRUE(waitForCanvas("stopped", [&](const QImage& image) {
        return near(at(image, kLeftX, kProbeY), kRed) && near(at(image, kRightX, kProbeY), kRed);
    })) << "first rectangle filled again";
    const QImage stopped = mGrabs.back().second;
    int grey = 0;
    // Column 3 and row 3 must be ruler grey for more than half their length, 30 pixels in from
    // each end. For example, a height of 500 leaves 440 rows, so more than 220 must be grey.
    for (int y = 30; y < stopped.height() - 30; ++y)
        grey += near(stopped.pixel(3, y), kRulerGrey) ? 1 : 0;
    EXPECT_GT(grey, (stopped.height() - 60) / 2) << "the left ruler is back";
    grey = 0;
    for (int x = 30; x < stopped.width() - 30; ++x)
        grey += near(stopped.pixel(x, 3), kRulerGrey) ? 1 : 0;
    EXPECT_GT(grey, (stopped.width() - 60) / 2) << "the top ruler is back";
}

void EndToEndTest::saveAndQuit()
{
    mFile = gWork + "/e2e.q2d";
    // Armed before the menu click, because the file dialog's modal loop would block here. Return
    // with a bare name saves into gWork, which is why mFile is gWork + "/e2e.q2d".
    answerModal<QFileDialog>([](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "no file name field";
            dialog.reject();
            return;
        }
        // The dialog opens in the working folder (no save folder is set yet),
        // so the bare name is typed; no completion pops up in an empty folder.
        typeInto(name, "e2e.q2d");
        if (dialog.isVisible())
            ADD_FAILURE() << "the dialog in " << dialog.directory().absolutePath().toStdString() << " kept "
                          << name->text().toStdString();
    });
    menu("&File", "Save As");
    ASSERT_TRUE(QTest::qWaitFor([this]() { return std::filesystem::exists(mFile); }, kWaitMs));

    // Any box shown during Ctrl+Q fails the test, so quitting must need no save question after
    // Save As.
    NoQuestions questions;
    // QPointer turns null if quitting deletes the window, so the wait never reads a freed object.
    QPointer<DialogMain> main(mMain);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(QTest::qWaitFor([main]() { return !main || !main->isVisible(); }, kWaitMs)) << "Ctrl+Q closed the editor";
}

void EndToEndTest::checkFile()
{
    // The saved file must be a zip archive whose first entry is View.xml.
    EXPECT_EQ(firstZipEntry(readFile(mFile)), "View.xml");
    View view;
    ASSERT_TRUE(view.loadView(mFile));
    ASSERT_EQ(view.objects().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(nth(view.objects(), i)->type(), ObjectRectangle) << i;
    const Color fill = nth(view.objects(), 0)->propertyFill().color();
    EXPECT_EQ(fill, Color(255, 0, 0, 255));

    ASSERT_EQ(view.dataSources().size(), 1u);
    DataSource& source = *nth(view.dataSources(), 0);
    EXPECT_EQ(source.info()->id, 1);
    EXPECT_EQ(source.info()->userName, "AutoData");
    ASSERT_EQ(source.variables().size(), 2u);
    const struct
    {
        const char* name;
        double frequency;
        double min;
        double max;
        bool typed;
    } variables[] = {{"level", 0, 0.5, 0.5, false}, {"saw", 1, 0, 1, true}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(variables[i].name);
        DsVariable& variable = source.variables()[i];
        EXPECT_EQ(variable.name(), variables[i].name);
        // Properties 2 and 3 are compared with the Min and Max typed in addDataSource. Property 1
        // and the SAW 1 type are checked for saw only, the one variable given them.
        EXPECT_DOUBLE_EQ(variable.dsProperty(2).number, variables[i].min);
        EXPECT_DOUBLE_EQ(variable.dsProperty(3).number, variables[i].max);
        if (variables[i].typed) {
            EXPECT_DOUBLE_EQ(variable.dsProperty(1).number, variables[i].frequency);
            EXPECT_EQ(variable.dsProperty(0).number, DataSourceAuto::Saw1);
        }
    }

    const char* const bound[] = {"AutoData.level", "AutoData.saw"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(bound[i]);
        // Each rectangle carries exactly one Fill action, bound to "source.variable".
        const PtrList<Action>& actions = nth(view.objects(), i)->actions();
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions.front()->type(), ActionFill);
        EXPECT_EQ(actions.front()->actionParameter().variable, bound[i]);
    }
}

void EndToEndTest::runViewer()
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    XSetErrorHandler(ignoreXError);
    // The file name is relative; Program starts the viewer in gWork, where the file was saved.
    Program viewer("quarn-viewer", {"-x", "100", "-y", "100", "-nb", "e2e.q2d"});
    XWindowState state;
    QImage picture;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgramWaitMs);
    // The window at its place, drawn: the first rectangle's left half red.
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state = findWindow(display, viewer.pid());
        if (!state.window || state.x != 100 || state.y != 100)
            continue;
        picture = grabWindow(display, state);
        if (!picture.isNull() && near(picture.pixel(static_cast<int>(kLeftX), state.height - 1 - static_cast<int>(kProbeY)), kRed))
            break;
    }
    mGrabs.emplace_back("viewer", picture);
    XCloseDisplay(display);
    ASSERT_FALSE(picture.isNull()) << viewer.output();
    // One unit a pixel from the workspace's lower-left corner.
    const auto viewerAt = [&](double x, double y) {
        return picture.pixel(static_cast<int>(x), picture.height() - 1 - static_cast<int>(y));
    };
    EXPECT_TRUE(near(viewerAt(kLeftX, kProbeY), mRunLeft)) << hex(viewerAt(kLeftX, kProbeY)) << " " << hex(mRunLeft);
    EXPECT_TRUE(near(viewerAt(kRightX, kProbeY), mRunRight)) << hex(viewerAt(kRightX, kProbeY)) << " " << hex(mRunRight);
    EXPECT_TRUE(near(viewerAt(kLeftX, kProbeY), kRed));
    EXPECT_TRUE(near(viewerAt(kRightX, kProbeY), viewerAt(kEmptyX, kProbeY)));
    // A termination signal must end the viewer with exit code 0.
    ASSERT_EQ(::kill(viewer.pid(), SIGTERM), 0);
    EXPECT_EQ(viewer.wait(), 0) << viewer.output();
}

void EndToEndTest::runEditor()
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    XSetErrorHandler(ignoreXError);
    // The editor gets the relative name and runs in gWork, like the viewer.
    Program editor("quarn-editor", {"e2e.q2d"});
    XWindowState state;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgramWaitMs);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state = findWindow(display, editor.pid());
        if (state.title.find("e2e.q2d") != std::string::npos)
            break;
    }
    XCloseDisplay(display);
    // The title must start with "Quarn2D (", name the file and have no star. The star would mean
    // the freshly loaded view counts as edited.
    EXPECT_EQ(state.title.rfind("Quarn2D (", 0), 0u) << state.title << "\n" << editor.output();
    EXPECT_NE(state.title.find("e2e.q2d"), std::string::npos) << state.title;
    EXPECT_EQ(state.title.find('*'), std::string::npos) << state.title;
    // The loaded view has no edits, so SIGTERM must close the editor without a question and with
    // exit code 0.
    ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
    EXPECT_EQ(editor.wait(), 0) << editor.output();
}

} // namespace

TEST_F(EndToEndTest, DrawBindRunSaveAndViewThroughTheRealPrograms)
{
    // As main runs it: the program name alone.
    static char program[] = "quarn-editor";
    static char* argv[] = {program, nullptr};
    static Quarn quarn;
    quarn.init(1, argv);
    mMain = quarn.dialogMain();
    ASSERT_TRUE(mMain);
    mMain->show();
    mMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mMain, kWaitMs));
    // The application still reads the count it was given, long after init.
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("quarn-editor")});

    // 1. A new view and a rectangle.
    keys(QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return mMain->currentWidget() != nullptr; }, kWaitMs));
    mCanvas = mMain->currentWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mCanvas, kWaitMs));
    drawRectangle(50, 50, 150, 100);
    // ASSERTs inside a helper return only from it, so every step checks HasFatalFailure and stops
    // the scenario.
    if (HasFatalFailure())
        return;
    // A new rectangle shows the default blue fill.
    EXPECT_TRUE(waitForCanvas("1 rectangle", [this](const QImage& image) {
        return near(at(image, kLeftX, kProbeY), kBlue) && near(at(image, kRightX, kProbeY), kBlue);
    })) << "the default fill";
    const QImage drawn = mGrabs.back().second;
    // Each corner of the selected rectangle must show a few red handle pixels within 6 pixels on
    // every side: more than 3 out of 169.
    const double corners[4][2] = {{50, 50}, {150, 50}, {50, 100}, {150, 100}};
    for (const auto& corner : corners) {
        const QPoint p = pixel(corner[0], corner[1]);
        int red = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                red += near(drawn.pixel(p + QPoint(dx, dy)), kRed) ? 1 : 0;
        EXPECT_GT(red, 3) << "handle at " << corner[0] << ", " << corner[1];
    }
    auto* move = byText<QToolButton>(mMain, "Edit Resize/Move Objects");
    ASSERT_TRUE(move);
    // After drawing, the editor has returned to the resize/move tool.
    EXPECT_TRUE(move->isChecked());

    // 2. Red from the palette, undone and redone.
    fillFirstRed();
    if (HasFatalFailure())
        return;
    // Builds a canvas check that holds when both probes of the first rectangle are near the given
    // colour.
    const auto firstIs = [this](QRgb colour) {
        return [this, colour](const QImage& image) {
            return near(at(image, kLeftX, kProbeY), colour) && near(at(image, kRightX, kProbeY), colour);
        };
    };
    EXPECT_TRUE(waitForCanvas("2 red", firstIs(kRed)));
    // Ctrl+Z undoes the fill, back to blue; Ctrl+Shift+Z redoes it.
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(waitForCanvas("2 undone", firstIs(kBlue)));
    keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_TRUE(waitForCanvas("2 redone", firstIs(kRed)));

    // 3. The second rectangle.
    drawRectangle(50, 150, 150, 200);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(waitForCanvas("3 second", [this](const QImage& image) {
        return near(at(image, kLeftX, kSecondY), kBlue) && near(at(image, kRightX, kSecondY), kBlue);
    }));
    ASSERT_EQ(mCanvas->view()->objects().size(), 2u);

    // 4. and 5. The source and the bindings.
    addDataSource();
    if (HasFatalFailure())
        return;
    bindActions();
    if (HasFatalFailure())
        return;

    // 6. Run, stop, save, quit.
    runAndStop();
    if (HasFatalFailure())
        return;
    saveAndQuit();
    if (HasFatalFailure())
        return;
    checkFile();

    // The programs on the saved file.
    runViewer();
    runEditor();
}

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display, home or folders.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // A HOME without settings and a working folder of the test's own.
    const QuarnTest::TempFolder home, work;
    gHome = home.path();
    gWork = work.path();
    // HOME is set before Qt or the editor reads it, so no real settings are used.
    setenv("HOME", gHome.c_str(), 1);
    // Relative names such as e2e.q2d are then written and read in the work folder.
    if (::chdir(gWork.c_str()) != 0)
        return 1;
    // Points the session bus at a socket that does not exist, so no desktop session bus is
    // reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QuarnEditorTest::waitForDisplay();
    return RUN_ALL_TESTS();
}
