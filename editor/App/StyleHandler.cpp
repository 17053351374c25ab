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

// What the steps of a substitution cost in work units, one being about a
// code unit scanned or copied: a "$" found is a search call and a few tests,
// a look-up walks the name table, a character compared by hand is slower
// than a vectorised scan.
constexpr qint64 kFindWork = 64;
constexpr qint64 kLookupWork = 256;
constexpr qint64 kCompareWork = 4;

// A name whose reference is "$(" name ")" and that can neither reach past
// the ")" of its reference nor hold another one.
bool isPlainName(const QString& name)
{
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        if (code == 0 || code >= 0x80 || code == u'$' || code == u'(' || code == u')' || code == u'}')
            return false;
    }
    return true;
}

// A value that can start no reference and cut no rule.
bool isPlainValue(const QString& value)
{
    return !value.contains(QLatin1Char('$')) && !value.contains(QLatin1Char('}'));
}

QString referenceOf(const QString& name)
{
    return QString::asprintf("$(%s)", name.toLatin1().constData());
}

// Where the piece after the n-th "}" starts, -1 when the text has fewer.
qsizetype pieceStart(QStringView text, qsizetype n)
{
    qsizetype brace = -1;
    for (qsizetype i = 0; i < n; ++i) {
        brace = text.indexOf(u'}', brace + 1);
        if (brace < 0)
            return -1;
    }
    return brace + 1;
}

// The rule's text before its first "{", trimmed. Views throughout: a sheet
// may hold a million rules.
QStringView selectorOf(QStringView rule)
{
    const qsizetype brace = rule.indexOf(u'{');
    return (brace < 0 ? rule : rule.first(brace)).trimmed();
}

// The first k declarations of the body (after the first "{", up to a second
// one), k being its number of ";": a last declaration without ";" is not
// read. A name runs to the first ":", the value is all after it.
template<typename Store>
void readDeclarations(QStringView rule, Store store)
{
    const qsizetype brace = rule.indexOf(u'{');
    if (brace < 0)
        return;
    QStringView body = rule.sliced(brace + 1);
    const qsizetype second = body.indexOf(u'{');
    if (second >= 0)
        body = body.first(second);
    body = body.trimmed();
    for (qsizetype from = 0, semicolon = body.indexOf(u';'); semicolon >= 0;
         from = semicolon + 1, semicolon = body.indexOf(u';', from)) {
        const QStringView declaration = body.sliced(from, semicolon - from);
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            store(declaration.trimmed().toString(), QString());
        else
            store(declaration.first(colon).trimmed().toString(),
                  declaration.sliced(colon + 1).trimmed().toString());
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
    const qsizetype oldOddNames = mOddNames;
    const qsizetype oldOddValues = mOddValues;
    const QString oldStyle = mStyle;
    mTooLarge = false;
    mWork = 0;
    mSettled = false;
    mNoReference = false;

    mStyle = QString::fromUtf8(bytes);
    removeComments(mStyle);
    const qsizetype count = mStyle.count(QLatin1Char('}'));
    // Later rules come from the text as a Variables rule left it: the
    // substitutions move the start of the next one along.
    qsizetype start = 0;
    for (qsizetype i = 0; i < count && !mTooLarge; ++i) {
        QString rule;
        mNextRule = -1;
        if (start >= 0) {
            const qsizetype end = mStyle.indexOf(QLatin1Char('}'), start);
            rule = mStyle.mid(start, end < 0 ? -1 : end - start);
            mNextRule = end < 0 ? -1 : end + 1;
        }
        mNextRuleIndex = i + 1;
        readSection(rule);
        start = mNextRule;
    }
    if (mTooLarge) {
        std::printf("StyleHandler::readStyle: substitutions in <%s> grow past %lld characters"
                    " or take too long, style kept\n",
                    qPrintable(path), static_cast<long long>(kMaxTextSize));
        mSelectors = oldSelectors;
        mVariables = oldVariables;
        mOddNames = oldOddNames;
        mOddValues = oldOddValues;
        mStyle = oldStyle;
        mSettled = false;
        mNoReference = false;
    }
    return mStyle;
}

QString StyleHandler::getParameter(const QString& name)
{
    const auto it = mVariables.constFind(name);
    if (it != mVariables.cend())
        return it.value();
    setVariable(name, QString());
    return QString();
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
    const QString selector = selectorOf(rule).toString();
    readDeclarations(rule, [this, &selector](const QString& name, const QString& value) {
        mSelectors[selector].mProperties[name] = value;
    });
}

void StyleHandler::readVariables(const QString& rule)
{
    readDeclarations(rule, [this](const QString& name, const QString& value) {
        setVariable(name, value);
    });
    substitute();
}

void StyleHandler::setVariable(const QString& name, const QString& value)
{
    auto it = mVariables.find(name);
    if (it == mVariables.end()) {
        mOddNames += isPlainName(name) ? 0 : 1;
        it = mVariables.insert(name, QString());
    } else if (it.value() == value) {
        return;
    } else {
        mOddValues -= isPlainValue(it.value()) ? 0 : 1;
    }
    mOddValues += isPlainValue(value) ? 0 : 1;
    it.value() = value;
    mSettled = false;
}

bool StyleHandler::charge(qint64 units)
{
    mWork += units;
    if (mWork > kMaxSubstitutionWork)
        mTooLarge = true;
    return !mTooLarge;
}

void StyleHandler::substitute()
{
    if (mSettled || mNoReference || mTooLarge)
        return;
    bool changed = false;
    const bool scanned = mOddNames == 0 && mOddValues == 0 && substituteInOneScan(changed);
    if (!scanned && !mTooLarge)
        changed = substituteByName();
    mSettled = !changed && !mTooLarge;
}

// With plain names and values, a reference is "$(" up to the first ")", and
// replacing it cannot make another one; each one found is replaced at once
// by its value. Returns false, having changed nothing, for a text where the
// substitutions in name order could make a reference (a reference inside
// another "$(", a "$" that a replacement would put before a "(") or pass
// the size limit along the way: the caller does them one by one then.
bool StyleHandler::substituteInOneScan(bool& changed)
{
    const QStringView text(mStyle);
    const qsizetype size = text.size();
    // One scan for "$", one for ")".
    if (!charge(2 * qint64(size)))
        return true;
    QString out;
    // A "$" left before a "(" would start a reference that was not there.
    const auto append = [&out](QStringView piece) {
        if (!out.isEmpty() && !piece.isEmpty() && out.back() == u'$' && piece.front() == u'(')
            return false;
        out.append(piece);
        return true;
    };
    // The text before "from" is in out; the largest the text gets, whatever
    // the order of the replacements, stays below "peak".
    qsizetype from = 0;
    qint64 peak = size;
    qsizetype moved = 0;
    // The first ")" at or after the last place asked for (size: none), and
    // the one that closes the last "$(" seen.
    qsizetype close = -1;
    qsizetype lastClose = -1;
    qsizetype dollar = text.indexOf(u'$');
    mNoReference = dollar < 0;
    while (dollar >= 0) {
        const qsizetype next = text.indexOf(u'$', dollar + 1);
        if (!charge(kFindWork))
            return true;
        if (dollar + 1 < size && text.at(dollar + 1) == u'(') {
            if (close < dollar + 2) {
                close = text.indexOf(u')', dollar + 2);
                if (close < 0)
                    close = size;
            }
            const bool nested = lastClose > dollar;
            lastClose = close;
            if (close < size && (next < 0 || next > close)) {
                const QStringView name = text.sliced(dollar + 2, close - dollar - 2);
                if (!charge(kLookupWork + name.size()))
                    return true;
                const auto it = mVariables.constFind(QString::fromRawData(name.data(), name.size()));
                if (it != mVariables.cend()) {
                    const QString& value = it.value();
                    const qsizetype grows = value.size() - (name.size() + 3);
                    peak += qMax<qsizetype>(grows, 0);
                    if (nested || peak > kMaxTextSize)
                        return false;
                    if (!charge(dollar - from + value.size()))
                        return true;
                    if (out.isNull())
                        out.reserve(size);
                    if (!append(text.sliced(from, dollar - from)) || !append(value))
                        return false;
                    from = close + 1;
                    if (mNextRule >= from)
                        moved += grows;
                }
            }
        }
        dollar = next;
    }
    if (out.isNull())
        return true;
    if (!charge(size - from))
        return true;
    if (!append(text.sliced(from)))
        return false;
    mStyle = out;
    if (mNextRule >= 0)
        mNextRule += moved;
    changed = true;
    return true;
}

// Where the reference is next in the text from the given place on, -1 when
// it is not (or the work limit is passed).
qsizetype StyleHandler::findReference(QStringView reference, qsizetype from)
{
    const QStringView text(mStyle);
    const qsizetype size = text.size();
    while (from < size) {
        const qsizetype dollar = text.indexOf(u'$', from);
        if (!charge((dollar < 0 ? size : dollar) - from + kFindWork) || dollar < 0)
            return -1;
        const qsizetype length = qMin(reference.size(), size - dollar);
        qsizetype same = 0;
        while (same < length && text.at(dollar + same) == reference.at(same))
            ++same;
        if (!charge(same * kCompareWork))
            return -1;
        if (same == reference.size())
            return dollar;
        from = dollar + 1;
    }
    return -1;
}

// Every variable, in name order, over the whole text: a value that names a
// later variable is replaced in turn. Returns whether the text changed.
bool StyleHandler::substituteByName()
{
    bool changed = false;
    bool recount = false;
    if (!charge(mStyle.size()))
        return false;
    // References start with "$": none before the first one.
    qsizetype first = mStyle.indexOf(QLatin1Char('$'));
    mNoReference = first < 0;
    for (auto it = mVariables.cbegin(); it != mVariables.cend() && first >= 0; ++it) {
        const QString reference = referenceOf(it.key());
        if (!charge(kLookupWork + it.key().size() + reference.size()))
            return changed;
        // Replacing a reference by itself changes nothing.
        if (it.value() == reference)
            continue;
        // Counted as they may overlap, the way the growth limit has always
        // been reckoned; replaced one after the other.
        qint64 hits = 0;
        for (qsizetype at = findReference(reference, first); at >= 0; at = findReference(reference, at + 1))
            ++hits;
        if (mTooLarge)
            return changed;
        if (hits == 0)
            continue;
        const qint64 grown = mStyle.size() + hits * (it.value().size() - reference.size());
        if (grown > kMaxTextSize) {
            mTooLarge = true;
            return changed;
        }
        const QStringView text(mStyle);
        QString out;
        out.reserve(qMax<qint64>(grown, text.size()));
        qsizetype from = 0;
        qsizetype moved = 0;
        for (qsizetype at = findReference(reference, first); at >= 0;
             at = findReference(reference, at + reference.size())) {
            out.append(text.sliced(from, at - from));
            out.append(it.value());
            from = at + reference.size();
            if (mNextRule >= from)
                moved += it.value().size() - reference.size();
        }
        if (mTooLarge)
            return changed;
        out.append(text.sliced(from));
        if (!charge(out.size()))
            return changed;
        mStyle = out;
        changed = true;
        // A reference or value that holds "}" changes which rule comes next.
        if (reference.contains(QLatin1Char('}')) || it.value().contains(QLatin1Char('}')))
            recount = true;
        else if (mNextRule >= 0)
            mNextRule += moved;
        first = mStyle.indexOf(QLatin1Char('$'));
        mNoReference = first < 0;
        if (!charge(first < 0 ? mStyle.size() : first))
            return changed;
    }
    if (recount) {
        mNextRule = pieceStart(mStyle, mNextRuleIndex);
        charge(mStyle.size() + mNextRuleIndex * kFindWork);
    }
    return changed;
}
