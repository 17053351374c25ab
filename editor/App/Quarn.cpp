// SPDX-License-Identifier: GPL-3.0-or-later
#include "Quarn.h"

#include "DialogMain.h"
#include "DialogSplash.h"
#include "Property.h"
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

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace Quarn2D {

namespace {

// Filled before the application object exists, possibly from another
// file's static initialiser: made on first use.
QSurfaceFormat& surfaceFormat()
{
    static QSurfaceFormat format;
    return format;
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
    Property::instance().readXmlFile(StandardLocations::dataPath() + "/QuarnConfig.xml");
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
