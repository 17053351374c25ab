// SPDX-License-Identifier: GPL-3.0-or-later
// Colours formula text by the formula language's own scanner: known
// variables, unknown names, functions and numbers.
#pragma once

#include <QSyntaxHighlighter>

#include <string>
#include <unordered_set>

class QTextEdit;

namespace Quarn2D {

class QwtSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The edit is the parent; without one, attach a document later with
    // setDocument.
    explicit QwtSyntaxHighlighter(QTextEdit* edit);

    // Names shown as known variables; takes effect at the next highlighting.
    void setVariables(const std::unordered_set<std::string>& names);
    const std::unordered_set<std::string>& variables() const { return mVariables; }

protected:
    void highlightBlock(const QString& text) override;

private:
    std::unordered_set<std::string> mVariables;
};

} // namespace Quarn2D
