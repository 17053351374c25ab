// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "App/StyleHandler.h"

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

using QuarnEditorTest::TempDir;

namespace {

QString read(StyleHandler& handler, const TempDir& dir, const std::string& text)
{
    return handler.readStyle(QString::fromStdString(dir.write("style.css", text)));
}

QString property(const StyleHandler& handler, const QString& selector, const QString& name)
{
    return handler.selectors().value(selector).mProperties.value(name, "<none>");
}

QStringList warnings;

// Style sheet complaints only; the platform plug-in has its own.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains("stylesheet", Qt::CaseInsensitive))
        warnings.append(message);
}

// What Qt says while it installs the sheet and styles a few widgets with it.
QStringList parseWarnings(const QString& sheet)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    qApp->setStyleSheet(sheet);
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel("small", &window);
        label->setObjectName("LabelSmall");
        layout->addWidget(label);
        layout->addWidget(new QGroupBox("group", &window));
        layout->addWidget(new QPushButton("push", &window));
        auto* tool = new QToolButton(&window);
        tool->setObjectName("WidgetReferencePoint");
        tool->setCheckable(true);
        tool->setChecked(true);
        layout->addWidget(tool);
        auto* tabs = new QTabBar(&window);
        tabs->setTabsClosable(true);
        tabs->addTab("tab");
        layout->addWidget(tabs);
        window.show();
        QApplication::processEvents();
        window.grab();
    }
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    return warnings;
}

} // namespace

TEST(StyleHandlerTest, SubstitutesDefinedVariablesEverywhere)
{
    TempDir dir;
    StyleHandler handler;
    const QString text = read(handler, dir,
                              "QLabel { color: $(fg); }\n"
                              "Variables { fg: #112233; gap: 4px; last: 9px }\n"
                              "QFrame { margin: $(gap); padding: $(last); border: $(nowhere); }\n");
    EXPECT_EQ(text,
              "QLabel { color: #112233; }\n"
              "Variables { fg: #112233; gap: 4px; last: 9px }\n"
              "QFrame { margin: 4px; padding: $(last); border: $(nowhere); }\n");
    // A rule read before the Variables rule keeps its reference in the table.
    EXPECT_EQ(property(handler, "QLabel", "color"), "$(fg)");
    EXPECT_EQ(property(handler, "QFrame", "margin"), "4px");
    EXPECT_EQ(handler.variables().value("gap"), "4px");
    EXPECT_FALSE(handler.variables().contains("last"));
    EXPECT_FALSE(handler.selectors().contains("Variables"));
}

TEST(StyleHandlerTest, CutsRulesDeclarationsAndComments)
{
    TempDir dir;
    StyleHandler handler;
    const QString text = read(handler, dir,
                              "/* heading\n   over two lines */\n"
                              "Variables:hover { x: 1; }\n"
                              "QLabel { image: url(http://host/a.png);\n"
                              "  font: bold /* inline */ 10px; grid: a:b:c; }\n"
                              "QLabel { color: red; }\n"
                              "tail { text: after; ");
    EXPECT_EQ(text,
              "\n"
              "Variables:hover { x: 1; }\n"
              "QLabel { image: url(http:\n"
              "  font: bold  10px; grid: a:b:c; }\n"
              "QLabel { color: red; }\n"
              "tail { text: after; ");
    // "Variables" with more after it is an ordinary rule.
    EXPECT_EQ(property(handler, "Variables:hover", "x"), "1");
    EXPECT_FALSE(handler.variables().contains("x"));
    // The line comment took the rest of the line: the next ";" ends the value.
    EXPECT_EQ(property(handler, "QLabel", "image"), "url(http:\n  font: bold  10px");
    EXPECT_EQ(property(handler, "QLabel", "grid"), "a:b:c");
    EXPECT_EQ(property(handler, "QLabel", "color"), "red");
    // Text after the last "}" is not read.
    EXPECT_FALSE(handler.selectors().contains("tail"));
}

// The comment rule is the expression below; the sheets hold no Variables
// rule, so the returned text is the sheet without its comments.
TEST(StyleHandlerTest, RemovesWhatTheCommentExpressionMatches)
{
    const QRegularExpression expression(
        QStringLiteral("(?:/\\*(?:[^*]|(?:\\*+[^*/]))*\\*+/)|(?://.*)"));
    const char* sheets[] = {
        "a /* b */ c",
        "/**/x/***/y/* a **/z",
        "/*/ x */y",
        "/* unclosed // x\ny /* z",
        "a // b /* c\nd */ e",
        "url(http://host/x.png)\nnext }",
        "/* a\n b */c /* d */ /* e */ f",
        "x/\ny/ / * // \n",
        "*/ stray /",
        "\"/* no quoting */\" *//**/",
    };
    TempDir dir;
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        QString expected = QString::fromUtf8(sheet);
        expected.remove(expression);
        StyleHandler handler;
        EXPECT_EQ(read(handler, dir, sheet), expected);
    }

    // Long inputs, where the expression takes quadratic time or gives up.
    std::string unclosed;
    for (int i = 0; i < 40000; ++i)
        unclosed += "/*a";
    StyleHandler handler;
    EXPECT_EQ(read(handler, dir, unclosed + "// tail\nend"), QString::fromStdString(unclosed + "\nend"));
    std::string longComment = "x/*";
    for (int i = 0; i < 100000; ++i)
        longComment += "a*\n";
    EXPECT_EQ(read(handler, dir, longComment + "*/y"), "xy");
}

TEST(StyleHandlerTest, KeepsTablesAcrossReads)
{
    TempDir dir;
    StyleHandler handler;
    read(handler, dir, "Variables { old: 3px; both: 1px; }\n");
    const QString text = read(handler, dir,
                              "Variables { both: 2px; }\n"
                              "QLabel { margin: $(old); padding: $(both); }\n");
    EXPECT_EQ(text,
              "Variables { both: 2px; }\n"
              "QLabel { margin: 3px; padding: 2px; }\n");

    // A file that does not open changes nothing.
    EXPECT_EQ(handler.readStyle(QString::fromStdString(dir.path("missing.css"))), text);
    EXPECT_EQ(handler.styleText(), text);
    EXPECT_EQ(StyleHandler().readStyle(QString::fromStdString(dir.path("missing.css"))), "");
}

TEST(StyleHandlerTest, GetParameterEntersUnknownNames)
{
    TempDir dir;
    StyleHandler handler;
    read(handler, dir, "Variables { known: 1; }\n");
    EXPECT_EQ(handler.getParameter("known"), "1");
    EXPECT_EQ(handler.getParameter("unknown"), "");
    EXPECT_TRUE(handler.variables().contains("unknown"));
    // An entered name takes part in later substitutions.
    EXPECT_EQ(read(handler, dir, "Variables { }\nQLabel { a: x$(unknown)y; }"),
              "Variables { }\nQLabel { a: xy; }");
}

// Each variable names the next one twice: substituted in name order, the
// text would double 40 times.
TEST(StyleHandlerTest, RunawaySheetKeepsTheCurrentStyle)
{
    TempDir dir;
    StyleHandler handler;
    const QString good = read(handler, dir, "Variables { a: 1px; }\nQLabel { margin: $(a); }\n");
    const auto variables = handler.variables();

    std::string chain = "Variables {";
    for (int i = 0; i < 40; ++i)
        chain += " v" + std::to_string(10 + i) + ": $(v" + std::to_string(11 + i) + ")$(v" +
                 std::to_string(11 + i) + ");";
    chain += " }\nQLabel { margin: $(v10); }\n";

    const std::string large = "QLabel { }\n" + std::string(StyleHandler::kMaxFileSize, ' ');
    for (const std::string& sheet : {chain, large}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(read(handler, dir, sheet), good);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("StyleHandler::readStyle: ", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_EQ(handler.styleText(), good);
        EXPECT_EQ(handler.variables(), variables);
        EXPECT_EQ(handler.selectors().size(), 1);
    }
}

TEST(StyleHandlerTest, BuiltInSheet)
{
    StyleHandler handler;
    const QString text = handler.readStyle(":/styles/style.Quarn2D.css");
    EXPECT_EQ(handler.getParameter("radius"), "5");
    EXPECT_EQ(handler.getParameter("colorBorderHover"), "55, 170, 255");
    EXPECT_EQ(handler.getParameter("color"), "#BBBBBB");
    EXPECT_FALSE(text.contains("/*"));
    EXPECT_FALSE(text.contains("//"));
    EXPECT_FALSE(text.contains("$("));

    QStringList selectors = text.split('}');
    EXPECT_TRUE(selectors.takeLast().trimmed().isEmpty());
    for (QString& rule : selectors)
        rule = rule.section('{', 0, 0).trimmed();
    const QStringList expected = {
        "Variables", "QLabel#LabelSmall", "QGroupBox", "QGroupBox::title", "QPushButton",
        "QPushButton:hover", "QPushButton:hover:pressed", "QToolButton",
        "QToolButton[popupMode=\"1\"]", "QToolButton:hover", "QToolButton:pressed",
        "QToolButton:checked", "QToolButton:checked:hover", "QToolButton::menu-button",
        "QToolButton::menu-button:hover", "QToolButton::menu-button:pressed",
        "QToolButton#ToolButtonSmall", "QToolButton#WidgetPopup",
        "QToolButton#WidgetPopup:checked", "QToolButton#WidgetCollapse",
        "QToolButton#ColorButton", "QToolButton#ColorButton:hover",
        "QToolButton#ColorButton:pressed", "QToolButton#ColorButton:checked",
        "QToolButton#WidgetReferencePoint", "QToolButton#WidgetReferencePoint:checked",
        "QToolButton#WidgetReferencePoint:hover", "QToolButton#WidgetReferencePoint:checked",
        "QToolButton#WidgetReferencePoint:checked:hover", "QTabBar::tab",
        "QTabBar::close-button", "QTabBar::close-button:hover",
        "QTabBar::close-button:pressed", "QToolTip", "QTimeEdit", "QToolBar QToolButton",
        "QToolBar", "QTableWidget"};
    EXPECT_EQ(selectors, expected);
    EXPECT_EQ(property(handler, "QGroupBox", "border-radius"), "3px");
    EXPECT_EQ(property(handler, "QPushButton:hover:pressed", "background-color"),
              "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #bbbbbb,  stop:1 #777777)");
    EXPECT_EQ(property(handler, "QTabBar::close-button", "image"), "url(:/icons/iconCloseTab.svg)");

    // Qt parses it without a word; a broken sheet shows that it would say so.
    EXPECT_FALSE(parseWarnings("QLabel { color: red; } } {").isEmpty());
    const QStringList said = parseWarnings(text);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
}
