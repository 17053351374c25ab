// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtSyntaxHighlighter.h"

#include "DataSource/T_Parser.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextEdit>

#include <vector>

namespace Quarn2D {

namespace {

QTextCharFormat makeFormat(const QColor& color, bool bold)
{
    QTextCharFormat format;
    QFont font = QGuiApplication::font();
    if (bold)
        font.setWeight(QFont::Bold);
    format.setFont(font);
    format.setForeground(QBrush(color));
    return format;
}

// For every byte offset of the UTF-8 form (and its end), the position of
// the character it belongs to in the UTF-16 text: the scanner counts bytes,
// the document counts UTF-16 units. Offsets inside a sequence map to the
// sequence's character.
std::vector<int> bytesToCharacters(const QByteArray& utf8)
{
    std::vector<int> positions(size_t(utf8.size()) + 1);
    int character = 0;
    qsizetype i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        qsizetype length = 1;
        int units = 1;
        if (lead >= 0xF0) {
            length = 4;
            units = 2; // a surrogate pair
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        for (qsizetype k = 0; k < length && i + k < utf8.size(); ++k)
            positions[size_t(i + k)] = character;
        i += length;
        character += units;
    }
    positions.back() = character;
    return positions;
}

} // namespace

// The QObject form of the base attaches to a text edit's document by
// itself and accepts no edit at all.
QwtSyntaxHighlighter::QwtSyntaxHighlighter(QTextEdit* edit)
    : QSyntaxHighlighter(static_cast<QObject*>(edit))
{
}

void QwtSyntaxHighlighter::setVariables(const std::unordered_set<std::string>& names)
{
    if (&names == &mVariables)
        return;
    mVariables = names;
}

void QwtSyntaxHighlighter::highlightBlock(const QString& text)
{
    const QTextCharFormat plain = makeFormat(QColor(0, 0, 0), false);
    const QTextCharFormat known = makeFormat(QColor(0, 150, 0), true);
    const QTextCharFormat unknown = makeFormat(QColor(150, 0, 0), true);
    const QTextCharFormat function = makeFormat(QColor(0, 0, 150), true);
    const QTextCharFormat number = makeFormat(QColor(150, 150, 0), true);

    // Kept alive while the scanner reads it; QByteArray ends in a NUL.
    const QByteArray utf8 = text.toUtf8();
    const std::vector<int> positions = bytesToCharacters(utf8);
    const int end = utf8.size();

    T_Parser parser;
    parser.pos = 0;
    parser.text = utf8.constData();
    for (;;) {
        const int start = parser.pos;
        const T_Token token = scanner(&parser);
        const int stop = parser.pos < end ? parser.pos : end;
        const QTextCharFormat* format = &plain;
        if (token.type == T_Token::VARIABLE)
            format = mVariables.count(token.name) ? &known : &unknown;
        else if (token.type == T_Token::FUNCTION)
            format = &function;
        else if (token.type == T_Token::NUMBER)
            format = &number;
        const int from = positions[size_t(start < end ? start : end)];
        setFormat(from, positions[size_t(stop)] - from, *format);
        if (token.type == T_Token::DONE)
            break;
    }
    // A NUL character ends the scan early; what follows it stays plain.
    const int scanned = positions[size_t(parser.pos < end ? parser.pos : end)];
    if (scanned < text.size())
        setFormat(scanned, text.size() - scanned, plain);
}

} // namespace Quarn2D
