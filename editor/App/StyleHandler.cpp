// SPDX-License-Identifier: GPL-3.0-or-later
#include "StyleHandler.h"

#include <QFile>

#include <cstdio>

namespace {

// Removes what the expression (?:/\*(?:[^*]|(?:\*+[^*/]))*\*+/)|(?://.*)
// matches: "/*" to the next "*/" and "//" to the end of the line. Scanned by
// hand: the expression takes quadratic time on unclosed "/*", and in long
// texts the regular expression engine gives up and leaves every comment in.
void removeComments(QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    // Once one "/*" has no "*/" after it, no later one has.
    bool closerAhead = true;
    qsizetype i = 0;
    while (i < size) {
        if (text.at(i) == QLatin1Char('/') && i + 1 < size) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('*') && closerAhead) {
                const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
                if (end >= 0) {
                    i = end + 2;
                    continue;
                }
                closerAhead = false;
            } else if (next == QLatin1Char('/')) {
                const qsizetype end = text.indexOf(QLatin1Char('\n'), i + 2);
                i = end < 0 ? size : end;
                continue;
            }
        }
        out.append(text.at(i));
        ++i;
    }
    text = out;
}

QString selectorOf(const QString& rule)
{
    return rule.section(QLatin1Char('{'), 0, 0).trimmed();
}

// The first k declarations of the body, k being its number of ";": a last
// declaration without ";" is not read.
template<typename Store>
void readDeclarations(const QString& rule, Store store)
{
    const QString body = rule.section(QLatin1Char('{'), 1, 1).trimmed();
    const int count = static_cast<int>(body.count(QLatin1Char(';')));
    const QStringList declarations = body.split(QLatin1Char(';'));
    for (int i = 0; i < count; ++i) {
        const QString& declaration = declarations.at(i);
        store(declaration.section(QLatin1Char(':'), 0, 0).trimmed(),
              declaration.section(QLatin1Char(':'), 1).trimmed());
    }
}

} // namespace

StyleHandler& StyleHandler::instance()
{
    static StyleHandler handler;
    return handler;
}

QString StyleHandler::readStyle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return mStyle;
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        std::printf("StyleHandler::readStyle: <%s> is larger than %lld bytes, style kept\n",
                    qPrintable(path), static_cast<long long>(kMaxFileSize));
        return mStyle;
    }

    // Tables and text as they were, for a sheet whose substitutions run away.
    const QMap<QString, WidgetStyle> oldSelectors = mSelectors;
    const QMap<QString, QString> oldVariables = mVariables;
    const QString oldStyle = mStyle;
    mTooLarge = false;
    mWork = 0;

    mStyle = QString::fromUtf8(bytes);
    removeComments(mStyle);
    const int count = static_cast<int>(mStyle.count(QLatin1Char('}')));
    QStringList pieces = mStyle.split(QLatin1Char('}'));
    for (int i = 0; i < count && !mTooLarge; ++i) {
        mTextChanged = false;
        // A substitution may have removed "}": such pieces are empty.
        readSection(i < pieces.size() ? pieces.at(i) : QString());
        // Later rules come from the text as a Variables rule left it.
        if (mTextChanged)
            pieces = mStyle.split(QLatin1Char('}'));
    }
    if (mTooLarge) {
        std::printf("StyleHandler::readStyle: substitutions in <%s> grow past %lld characters"
                    " or take too long, style kept\n",
                    qPrintable(path), static_cast<long long>(kMaxTextSize));
        mSelectors = oldSelectors;
        mVariables = oldVariables;
        mStyle = oldStyle;
    }
    return mStyle;
}

QString StyleHandler::getParameter(const QString& name)
{
    return mVariables[name];
}

void StyleHandler::readSection(const QString& rule)
{
    if (selectorOf(rule) == QLatin1String("Variables"))
        readVariables(rule);
    else
        readEntry(rule);
}

void StyleHandler::readEntry(const QString& rule)
{
    const QString selector = selectorOf(rule);
    readDeclarations(rule, [this, &selector](const QString& name, const QString& value) {
        mSelectors[selector].mProperties[name] = value;
    });
}

void StyleHandler::readVariables(const QString& rule)
{
    readDeclarations(rule, [this](const QString& name, const QString& value) {
        mVariables[name] = value;
    });
    substitute();
}

// Every variable, in name order, over the whole text: a value that names a
// later variable is replaced in turn.
void StyleHandler::substitute()
{
    for (auto it = mVariables.cbegin(); it != mVariables.cend(); ++it) {
        const QString reference =
            QString::asprintf("$(%s)", it.key().toLatin1().constData());
        mWork += mStyle.size();
        if (mWork > kMaxSubstitutionWork) {
            mTooLarge = true;
            return;
        }
        const qsizetype hits = mStyle.count(reference);
        if (hits == 0)
            continue;
        const qint64 grown = static_cast<qint64>(mStyle.size())
            + static_cast<qint64>(hits) * (it.value().size() - reference.size());
        if (grown > kMaxTextSize) {
            mTooLarge = true;
            return;
        }
        mStyle.replace(reference, it.value());
        mWork += mStyle.size();
        mTextChanged = true;
    }
}
