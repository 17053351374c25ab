// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of a text object: the text, its font, size, style, anchor, underline,
// strikethrough and letter spacing, with a preview of the font.
#pragma once

#include "WidgetPropertiesPanel.h"
#include "Model/PropertyText.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class QwtToolButton;
class WidgetReferencePoint;

class WidgetPropertiesText : public WidgetPropertiesPanel
{
    Q_OBJECT

public:
    explicit WidgetPropertiesText(QWidget* parent);

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyText(const PropertyText& property);
    PropertyText propertyText() const { return mProperty; }

    void updateDialog();
    void updatePreview();
    // After a family change: keeps the style when the family has it, else
    // takes the family's first; enables bold and italic by what it holds.
    void updateStyle();
    // The style code of the bold and italic buttons, stored in the copy.
    int setFontStyle();

public slots:
    // Lists the font store's families; the record is left as it is.
    void fillDialog();

private slots:
    void slotText(const QString& text);
    void slotFamily(const QString& family);
    void slotBold(bool bold);
    void slotItalic(bool italic);
    void slotUnderline(bool underline);
    void slotStrike(bool strike);
    void slotSpacing(int spacing);
    void slotSize(const QString& size);
    void slotAlign(int alignment);

private:
    QwtToolButton* createStyleButton(const char* name, const QString& tip, const char* icon);
    void report(unsigned int mask, const QString& label);
    void reportGuarded(unsigned int mask, const QString& label);

    PropertyText mProperty;
    QLabel* mpPreview = nullptr;
    QwtLineEdit* mpText = nullptr;
    QwtComboBox* mpFamily = nullptr;
    WidgetReferencePoint* mpAlign = nullptr;
    QwtToolButton* mpBold = nullptr;
    QwtToolButton* mpItalic = nullptr;
    QwtToolButton* mpUnderline = nullptr;
    QwtToolButton* mpStrike = nullptr;
    QSpinBox* mpSpacing = nullptr;
    QComboBox* mpSize = nullptr;
};

} // namespace Quarn2D
