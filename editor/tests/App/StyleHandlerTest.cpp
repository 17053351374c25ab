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

#include <iterator>
#include <random>
#include <string>
#include <vector>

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

// The rules read word for word: the text cut again before every rule, each
// variable's reference replaced over the whole text in name order. Sheets
// without comments only.
struct PlainReading
{
    QMap<QString, QMap<QString, QString>> selectors;
    QMap<QString, QString> variables;
    QString style;

    void read(const QString& sheet)
    {
        style = sheet;
        const qsizetype count = style.count('}');
        for (qsizetype i = 0; i < count; ++i) {
            const QStringList pieces = style.split('}');
            const QString rule = i < pieces.size() ? pieces.at(i) : QString();
            const QString selector = rule.section('{', 0, 0).trimmed();
            const QString body = rule.section('{', 1, 1).trimmed();
            const QStringList declarations = body.split(';');
            for (qsizetype d = 0; d < body.count(';'); ++d) {
                const QString name = declarations.at(d).section(':', 0, 0).trimmed();
                const QString value = declarations.at(d).section(':', 1).trimmed();
                if (selector == "Variables")
                    variables[name] = value;
                else
                    selectors[selector][name] = value;
            }
            if (selector == "Variables")
                for (auto it = variables.cbegin(); it != variables.cend(); ++it)
                    style.replace(QString::asprintf("$(%s)", it.key().toLatin1().constData()), it.value());
        }
    }
};

// Reads the sheet with both and says where they part.
void expectSameReading(StyleHandler& handler, PlainReading& plain, const TempDir& dir,
                       const std::string& sheet)
{
    SCOPED_TRACE(sheet.size() < 300 ? sheet : sheet.substr(0, 300) + "...");
    plain.read(QString::fromStdString(sheet));
    EXPECT_EQ(read(handler, dir, sheet), plain.style);
    EXPECT_EQ(handler.variables(), plain.variables);
    QMap<QString, QMap<QString, QString>> selectors;
    for (auto it = handler.selectors().cbegin(); it != handler.selectors().cend(); ++it)
        selectors[it.key()] = it.value().mProperties;
    EXPECT_EQ(selectors, plain.selectors);
}

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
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

// Small sheets of the shapes that once took super-linear time, and sheets
// where replacing in name order makes or hides references, read like the
// plain reading of the rules.
TEST(StyleHandlerTest, ReadsLikeThePlainReadingOfTheRules)
{
    TempDir dir;
    std::vector<std::string> sheets;
    for (int runs : {0, 1, 7, 60})
        sheets.push_back("Variables{" + std::string(runs, ')') + ":x;}" + std::string(runs + 3, ')'));
    sheets.push_back(repeat("Variables{a:$(a);}", 8) + repeat("x}", 50) + "$(a)");
    sheets.push_back(repeat("Variables{a:x$(a);}", 5) + repeat("$(a)}", 5));
    std::string many = "Variables{";
    for (int i = 0; i < 40; ++i)
        many += "v" + std::to_string(i) + ":" + std::to_string(i) + ";";
    sheets.push_back(many + "}" + std::string(200, ')'));
    sheets.push_back(many + "}$(v3)$(v12)$(v40))" + std::string(100, ')'));
    const char* made[] = {
        // A reference inside an unclosed "$(": the replacement ends the outer name.
        "Variables{a:c;bc:y;}$(b$(a))",
        "Variables{a:);b:y;}$(b$(a)",
        // A "$" that a replacement puts before "(".
        "Variables{a:;b:y;}$$(a)(b)",
        "Variables{a:(b);b:y;}$$(a)",
        // Values naming later and earlier variables, and themselves.
        "Variables{a:$(b)$(b);b:$(c);c:z;}$(a)",
        "Variables{c:$(a);a:1;}$(c)",
        "Variables{a:$(a)$(a);}$(a)}Variables{b:1;}$(a)",
        // A value that opens a reference the text closes.
        "Variables{a:$(b;b:y;}$(a))",
        // Names that are no plain reference.
        "Variables{a)b:1;)):2;$(x:3;:4;}$(a)b)$())))$($(x)$()",
        "Variables{a)b:1;}$(a)b)",
        "Variables{\xc3\xa9:1;a\xe2\x82\xac:2;a?:3;}$(\xc3\xa9)$(a?)$(\xef\xbf\xbd)",
        // A variable defined after a substitution that changed nothing.
        "Variables{a:1;}$(b)}Variables{b:2;}$(b)",
        // Rules read after a substitution that changed the text before them.
        "A{x:$(a);}Variables{a:long value;}B{y:$(a);}Variables{a:s;b:$(a);}C{z:$(b);}",
    };
    for (const char* sheet : made)
        sheets.push_back(sheet);
    for (const std::string& sheet : sheets) {
        StyleHandler handler;
        PlainReading plain;
        expectSameReading(handler, plain, dir, sheet);
    }

    // Names entered by hand may hold "}", which a replacement then removes.
    StyleHandler handler;
    PlainReading plain;
    for (const QString name : {"a}bcdefghij", "c"}) {
        handler.getParameter(name);
        plain.variables[name] = QString();
    }
    expectSameReading(handler, plain, dir,
                      "X{p:1;}$(a}bcdefghij)Y{q:2;}Variables{c:3;}Z{r:$(c);}W{s:4;}V{t:5;}");
    EXPECT_FALSE(handler.selectors().contains("Z"));
    EXPECT_TRUE(handler.selectors().contains("W"));
}

// Sheets of rules whose names, values and text are drawn from the pieces
// that matter, each read after the one before with the same handler, as a
// reload does. Names and values that no plain reference could be are rare,
// as they stay in the table.
TEST(StyleHandlerTest, RandomSheetsReadLikeThePlainReading)
{
    const std::vector<std::string> names = {"a", "b", "ab", "c", "a b"};
    const std::vector<std::string> oddNames = {"a)", "$(a", ""};
    const std::vector<std::string> values = {"(", ")", "a", "b", "x", " ", "(b", "b)", "c"};
    const std::vector<std::string> oddValues = {"$(b)", "$", "$(c)x"};
    const std::vector<std::string> text = {"$(", "$", "(", ")", "a", "b", " ", "}", "$(a)",
                                           "$(b)", "$(ab)", "$(c)", "$(a b)", "$(a))", "$()"};
    std::mt19937 random(56);
    const auto below = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const auto draw = [&](const std::vector<std::string>& usual, const std::vector<std::string>& odd) {
        return below(12) == 0 ? odd.at(below(odd.size())) : usual.at(below(usual.size()));
    };
    const auto some = [&](const std::vector<std::string>& pieces, size_t most) {
        std::string made;
        for (size_t n = below(most + 1); n > 0; --n)
            made += pieces.at(below(pieces.size()));
        return made;
    };
    TempDir dir;
    for (int round = 0; round < 150; ++round) {
        StyleHandler handler;
        PlainReading plain;
        for (int reload = 0; reload < 3; ++reload) {
            std::string sheet;
            for (size_t rule = 1 + below(5); rule > 0; --rule) {
                const bool variables = below(2) == 0;
                sheet += some(text, 3) + (variables ? "Variables{" : "Q{");
                for (size_t declaration = below(4); declaration > 0; --declaration) {
                    sheet += draw(names, oddNames) + ":";
                    sheet += variables ? draw(values, oddValues) + draw(values, oddValues) : some(text, 3);
                    sheet += ";";
                }
                sheet += "}";
            }
            expectSameReading(handler, plain, dir, sheet + some(text, 3));
        }
    }
}
