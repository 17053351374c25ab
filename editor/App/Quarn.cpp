// SPDX-License-Identifier: GPL-3.0-or-later
#include "Quarn.h"

#include "DialogMain.h"
#include "DialogSplash.h"
#include "Kit/Property.h"
#include "Kit/QuarnContext.h"
#include "StyleHandler.h"

#include "CmdLine.h"
#include "DataSource/DataSources.h"
#include "Foundation/Revision.h"
#include "Foundation/StandardLocations.h"
#include "QuitSignals.h"
#include "Resources/FontContainer.h"
#include "Resources/TempFontFolder.h"
#include "ViewFilePath.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QSurfaceFormat>

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <vector>

namespace Quarn2D {

namespace {

// Filled before the application object exists, possibly from another
// file's static initialiser: made on first use.
QSurfaceFormat& surfaceFormat()
{
    static QSurfaceFormat format;
    return format;
}

// Kept copies of settings files that did not read: ".bad", then ".bad2" to ".bad9".
constexpr int kKeptCopies = 9;

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The first free name for a kept copy; the last one is replaced when all are taken.
std::string keptName(const std::string& path)
{
    std::string name;
    for (int i = 1; i <= kKeptCopies; ++i) {
        name = path + ".bad" + (i == 1 ? std::string() : std::to_string(i));
        if (!exists(name))
            break;
    }
    return name;
}

// Reopening a file that is gone would cost a tab per key; the keys after
// the ones the exit writes are never reopened.
void limitOpenFiles(Property& settings)
{
    std::vector<std::string> kept;
    for (int i = 0; i < DialogMain::kOpenFileKeys; ++i) {
        const std::string path = settings.getString(DialogMain::openFileKey(i), "");
        if (path.empty())
            break;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            kept.push_back(path);
        else
            std::printf("Quarn::readSettings: <%s> is no file, not reopened\n", path.c_str());
    }
    // The first empty key ends the list.
    for (int i = 0; i <= DialogMain::kOpenFileKeys; ++i)
        settings.setString(DialogMain::openFileKey(i), size_t(i) < kept.size() ? kept[size_t(i)] : std::string());
}

// The current view for the widgets that know no main window.
View* currentEditorView()
{
    const Quarn* quarn = Quarn::instance();
    DialogMain* dialogMain = quarn ? quarn->dialogMain() : nullptr;
    return dialogMain ? dialogMain->currentView() : nullptr;
}

} // namespace

Quarn* Quarn::mpInstance = nullptr;

Quarn::Quarn() = default;

Quarn::~Quarn() = default;

Quarn* Quarn::instance()
{
    return mpInstance;
}

void Quarn::init(int argc, char** argv)
{
    StandardLocations::setApplicationName("Quarn2D");
    readSettings(Property::instance(), StandardLocations::dataPath() + "/QuarnConfig.xml");
    Revision::printHeader();

    CmdLine& cmdLine = CmdLine::instance();
    registerOptions(cmdLine);
    if (!cmdLine.parse(argc, argv) || cmdLine.getSwitch("-h")) {
        cmdLine.printUsage();
        std::fflush(stdout);
        std::exit(0);
    }

    // Signals that come before the main window is published wait in the pipe.
    mpQuitSignals = std::make_unique<QuitSignals>(quitQuarn, QuitSignals::Repeat::React);
    mpQuitSignals->install();

    installSurfaceFormat();
    mArgc = argc;
    mpApplication = new QApplication(mArgc, argv);
    setLocales();
    QFont font = QApplication::font();
    if (limitFontSize(font))
        QApplication::setFont(font);

    DialogSplash::instance()->addEntry(QObject::tr("Starting up Quarn2D..."));
    DialogSplash::instance()->addEntry(
        QObject::tr("Version %1").arg(QString::fromStdString(Revision::getRevisionString())));

    std::string style;
    cmdLine.getParameter("-s", style);
    loadStyleFile(styleFile(style));

    registerFonts();

    mpDialogMain = new DialogMain();
    openViews(*mpDialogMain, cmdLine);

    DialogSplash::instance()->finish();
    QuarnContext::setViewSource(&currentEditorView);
    mpInstance = this;
    mpQuitSignals->watch();
}

void Quarn::execute()
{
    QApplication::exec();
}

void Quarn::loadStyleFile(const QString& fileName)
{
    qApp->setStyleSheet(StyleHandler::instance().readStyle(fileName));
}

void Quarn::readSettings(Property& settings, const std::string& path)
{
    if (settings.readXmlFile(path)) {
        limitOpenFiles(settings);
        return;
    }
    // None yet: the first write makes it.
    if (!exists(path))
        return;
    // The exit would write the defaults over it: the user's settings are kept.
    const std::string kept = keptName(path);
    if (std::rename(path.c_str(), kept.c_str()) == 0)
        std::printf("Quarn::readSettings: <%s> does not read, kept as <%s>; default settings used\n", path.c_str(),
                    kept.c_str());
    else
        std::printf("Quarn::readSettings: <%s> does not read and cannot be kept (%s); default settings used\n",
                    path.c_str(), std::strerror(errno));
    std::fflush(stdout);
}

void Quarn::registerOptions(CmdLine& cmdLine)
{
    cmdLine.addSwitch("-h", "print this help");
    cmdLine.addSwitch("-r", "reset to default layout");
    cmdLine.addParameter("-s", "stylefile to load", "");
    cmdLine.addParameter("-p", "path from where Quarn is started", "");
}

void Quarn::installSurfaceFormat()
{
    // No profile: a 3.3 request without one; every canvas shares one set of
    // GL objects with the first context.
    QSurfaceFormat& format = surfaceFormat();
    format.setVersion(3, 3);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(8);
    format.setSwapInterval(1);
    format.setRenderableType(QSurfaceFormat::OpenGL);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void Quarn::setLocales()
{
    // QApplication took the user's locale for the C library; views and
    // settings are read and written with a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

bool Quarn::limitFontSize(QFont& font)
{
    const int size = font.pixelSize();
    if (size <= 14 && size >= 0)
        return false;
    font.setPixelSize(14);
    return true;
}

QString Quarn::styleFile(const std::string& option)
{
    if (option.empty())
        return QStringLiteral(":/styles/style.Quarn2D.css");
    return QString::fromStdString(option);
}

void Quarn::registerFonts()
{
    FontContainer& fonts = FontContainer::instance();
    fonts.addPath(StandardLocations::quarnFontPath());
    // The product fonts beside the program too, whatever folder it runs from.
    const std::string programFolder = DataSources::programFolder();
    if (!programFolder.empty())
        fonts.addPath(programFolder + "../fonts/");
    fonts.addPath(StandardLocations::userFontPath());
    fonts.addPath(StandardLocations::tempFontPath());
    // What views extracted in ended runs goes before the scan reads it.
    TempFontFolder::instance().start();
    fonts.scanFonts();
}

void Quarn::openViews(DialogMain& dialogMain, const CmdLine& cmdLine)
{
    std::string prefix;
    cmdLine.getParameter("-p", prefix);
    for (const std::string& file : cmdLine.files()) {
        const std::string path = viewFilePath(prefix, file);
        std::printf("path <%s> <%s>", path.c_str(), prefix.c_str());
        std::fflush(stdout);
        dialogMain.loadView(QString::fromStdString(path));
    }
}

void quitQuarn(int /*signal*/)
{
    Quarn* quarn = Quarn::instance();
    if (closeMainWindow(quarn ? quarn->dialogMain() : nullptr))
        QCoreApplication::exit(0);
}

bool closeMainWindow(DialogMain* dialogMain)
{
    // A close under way has its save questions open: Qt would report this
    // second close as accepted and end the editor under them.
    if (!dialogMain || dialogMain->closing())
        return false;
    return dialogMain->close();
}

} // namespace Quarn2D
