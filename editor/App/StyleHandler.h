// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the editor's style sheet: strips comments and replaces the $(name)
// references by the values of the sheet's Variables rule.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

class StyleHandler
{
public:
    // The properties of one selector, collected over every rule and read.
    struct WidgetStyle
    {
        QMap<QString, QString> mProperties;
    };

    // Sheets are read again whenever the -s file changes: a file or a
    // substituted text above these sizes keeps the current style.
    static constexpr qint64 kMaxFileSize = 1 << 20;
    static constexpr qsizetype kMaxTextSize = 16 << 20;
    // Work, in about the time one code unit takes to scan or copy, that the
    // substitutions of one read may take.
    static constexpr qint64 kMaxSubstitutionWork = qint64(1) << 30;

    static StyleHandler& instance();

    // The processed sheet, or the previous one when the file does not read.
    QString readStyle(const QString& path);
    // An unknown name is entered with the empty value.
    QString getParameter(const QString& name);

    // The steps of readStyle for one rule, the text up to its "}".
    void readSection(const QString& rule);
    void readVariables(const QString& rule);
    void readEntry(const QString& rule);

    const QMap<QString, WidgetStyle>& selectors() const { return mSelectors; }
    const QMap<QString, QString>& variables() const { return mVariables; }
    const QString& styleText() const { return mStyle; }

private:
    // Every change of the variable table goes through here, so the counts
    // below stay true.
    void setVariable(const QString& name, const QString& value);
    void substitute();
    bool substituteInOneScan(bool& changed);
    bool substituteByName();
    qsizetype findReference(QStringView reference, qsizetype from);
    // Adds to the work of this read; false once it passes the limit.
    bool charge(qint64 units);

    QMap<QString, WidgetStyle> mSelectors;
    QMap<QString, QString> mVariables;
    QString mStyle;
    // Names whose reference is not "$(" name ")" or that hold "$", "(", ")"
    // or "}", and values that hold "$" or "}": while there are none, one scan
    // of the text does what the substitutions in name order do.
    qsizetype mOddNames = 0;
    qsizetype mOddValues = 0;
    // The last substitution changed nothing, and neither the table nor the
    // text changed since: another one would change nothing either.
    bool mSettled = false;
    // The text holds no "$", so no substitution can change it.
    bool mNoReference = false;
    // Where the next rule starts in the text (-1: there is none), and how many
    // "}" come before it; substitutions move it along.
    qsizetype mNextRule = -1;
    qsizetype mNextRuleIndex = 0;
    // Set when a substitution would pass kMaxTextSize or the work limit.
    bool mTooLarge = false;
    qint64 mWork = 0;
};
