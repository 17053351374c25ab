// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the editor's style sheet: strips comments and replaces the $(name)
// references by the values of the sheet's Variables rule.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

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
    // Code units that the substitutions of one read may scan.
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
    void substitute();

    QMap<QString, WidgetStyle> mSelectors;
    QMap<QString, QString> mVariables;
    QString mStyle;
    // Set by a substitution that changed the text, so readStyle cuts it again.
    bool mTextChanged = false;
    // Set when a substitution would pass kMaxTextSize or the work limit.
    bool mTooLarge = false;
    qint64 mWork = 0;
};
