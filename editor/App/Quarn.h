// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's application object: start-up, event loop and the way to the
// main window.
#pragma once

#include <QString>

#include <memory>
#include <string>

class Property;
class QApplication;
class QFont;

namespace Quarn2D {

class CmdLine;
class DialogMain;
class QuitSignals;

class Quarn
{
public:
    Quarn();
    ~Quarn();
    Quarn(const Quarn&) = delete;
    Quarn& operator=(const Quarn&) = delete;

    // The whole start-up; -h and bad options end the process here.
    void init(int argc, char** argv);
    // Runs the event loop until the main window has closed.
    void execute();

    // Null until init has finished.
    static Quarn* instance();
    DialogMain* dialogMain() const { return mpDialogMain; }

    // Installs the sheet the style handler reads from the file.
    static void loadStyleFile(const QString& fileName);

    // The steps of init that tests run on their own.
    // Reads the settings file. One that is there but does not read is kept
    // beside it (".bad") with one line saying so, and the defaults are used.
    // The files to reopen are the open-file keys the exit writes, those that
    // name a file still there.
    static void readSettings(Property& settings, const std::string& path);
    static void registerOptions(CmdLine& cmdLine);
    static void installSurfaceFormat();
    static void setLocales();
    // A font above 14 pixels or sized in points becomes 14 pixels; true when
    // it changed.
    static bool limitFontSize(QFont& font);
    // The -s file, or the built-in sheet without one.
    static QString styleFile(const std::string& option);
    static void registerFonts();
    // Opens the command line's files in tabs, each below the -p folder.
    static void openViews(DialogMain& dialogMain, const CmdLine& cmdLine);

private:
    // QApplication keeps a reference to the count for its whole life.
    int mArgc = 0;
    QApplication* mpApplication = nullptr;
    DialogMain* mpDialogMain = nullptr;
    std::unique_ptr<QuitSignals> mpQuitSignals;

    static Quarn* mpInstance;
};

// The reaction to SIGINT and SIGTERM, on the GUI thread: closes the main
// window and ends the editor when the close was accepted.
void quitQuarn(int signal);
// The close quitQuarn asks for; true when the main window closed. A close
// already under way is left to finish.
bool closeMainWindow(DialogMain* dialogMain);

} // namespace Quarn2D
