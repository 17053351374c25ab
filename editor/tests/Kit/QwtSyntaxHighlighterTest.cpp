// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// Formula highlighting: the format of every character, written as one
// letter per character.
#include "Kit/QwtSyntaxHighlighter.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using namespace Quarn2D;

namespace {

// V known variable, U unknown name, F function, N number, P plain, ? other.
QChar letterOf(const QTextCharFormat& format)
{
    // A kind is recognised by its foreground colour and bold weight together.
    const QColor color = format.foreground().color();
    const bool bold = format.fontWeight() == QFont::Bold;
    struct Kind
    {
        QChar letter;
        QColor color;
        bool bold;
    };
    // Each kind needs a distinct colour and weight pair, so at most one entry can match a format.
    const Kind kinds[] = {{'V', QColor(0, 150, 0), true},   {'U', QColor(150, 0, 0), true},
                          {'F', QColor(0, 0, 150), true},   {'N', QColor(150, 150, 0), true},
                          {'P', QColor(0, 0, 0), false}};
    for (const Kind& kind : kinds) {
        // Without an explicit foreground brush a format maps to '?', even if its default colour
        // would equal the plain black.
        if (format.hasProperty(QTextFormat::ForegroundBrush) && color == kind.color
            && bold == kind.bold)
            return kind.letter;
    }
    // '?' marks a format that has a brush but matches none of the five kinds.
    return '?';
}

// One letter per character of the document's first block.
QString lettersOf(const QTextDocument& document)
{
    const QTextBlock block = document.firstBlock();
    // block.length() counts the block's trailing separator, so one is subtracted. Any character
    // that no format range covers keeps '-'.
    QString letters(block.length() - 1, QChar('-'));
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // The size check clips a range that runs on into the separator position.
        for (int i = range.start; i < range.start + range.length && i < letters.size(); ++i)
            letters[i] = letterOf(range.format);
    }
    return letters;
}

} // namespace

TEST(QwtSyntaxHighlighterTest, FormatsEveryCharacterByTheScannedToken)
{
    struct Case
    {
        const char* name;
        QString text;
        QString letters;
    };
    // A name of 1000 characters is expected to be formatted as unknown over its whole length.
    const QString longName(1000, QChar('x'));
    const Case cases[] = {
        // A token's format covers the blanks the scanner skipped before it.
        {"the issue's formula", "a + sin(b) * 2", "VPPFFFFPUPPPNN"},
        {"named constants and a long number", "PI*1.5e3", "NNPNNNNN"},
        {"trailing blanks", "a  ", "VPP"},
        {"a minus and an unknown character", "-a $ b", "PVPPUU"},
        {"a two-byte character before", QString::fromUtf8("\xc3\xa9 a+1"), "PVVPN"},
        {"a surrogate pair before", QString::fromUtf8("\xf0\x9f\x98\x80 a"), "PPVV"},
        {"a character after a name", QString::fromUtf8("b\xc3\xa9" "a"), "UPV"},
        {"a name longer than a token holds", longName, QString(1000, QChar('U'))},
        {"empty", "", ""},
    };
    // Made without an edit and attached later, as the data-binding editors do.
    QTextEdit edit;
    // The highlighter is built with no parent and gets its names before it has a document. It
    // formats nothing until setDocument.
    QwtSyntaxHighlighter highlighter(nullptr);
    // Only "a" is a known variable, so every other name is expected as U. For example, "-a $ b"
    // gives P V P P U U, where the blank before b takes b's format.
    highlighter.setVariables({"a"});
    highlighter.setDocument(edit.document());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each setPlainText replaces the text, and the assertion reads the formats it leaves.
        // Example "é a+1" gives PVVPN: é is P, the blank before a and a itself are V, + is P, and
        // 1 is N.
        edit.setPlainText(c.text);
        EXPECT_EQ(lettersOf(*edit.document()).toStdString(), c.letters.toStdString());
    }
}

TEST(QwtSyntaxHighlighterTest, AttachesToItsTextEditAndTakesNewNamesOnRehighlight)
{
    QTextEdit edit;
    // The edit is both the parent, so it owns the highlighter, and the source of the document the
    // highlighter formats.
    auto* highlighter = new QwtSyntaxHighlighter(&edit);
    EXPECT_EQ(highlighter->parent(), &edit);
    EXPECT_EQ(highlighter->document(), edit.document());

    edit.setPlainText("a + b");
    // With no known names yet, both a and b are U. The blank before b is part of b's token.
    EXPECT_EQ(lettersOf(*edit.document()), "UPPUU");
    std::unordered_set<std::string> names = {"b"};
    highlighter->setVariables(names);
    // Neither setVariables call changes formats that are already applied, including passing back
    // the current set.
    highlighter->setVariables(highlighter->variables());
    EXPECT_EQ(lettersOf(*edit.document()), "UPPUU");
    // Only rehighlight applies the new set: b and the blank before it turn V, and a becomes U.
    highlighter->rehighlight();
    EXPECT_EQ(lettersOf(*edit.document()), "UPPVV");
}
