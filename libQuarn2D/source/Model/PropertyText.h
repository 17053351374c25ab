// SPDX-License-Identifier: GPL-3.0-or-later
// Text, font and text box of a text object.
#pragma once

#include <string>

namespace Quarn2D {

class XmlElement;

class PropertyText
{
public:
    enum EStyle : int { StyleRegular = 1, StyleBold = 2, StyleItalic = 4, StyleBoldItalic = 8 };

    // Bits of the changed-field mask; the box has no bit.
    enum EChanged : unsigned int {
        ChangedText = 0x1,
        ChangedDisplayedText = 0x2,
        ChangedPointSize = 0x4,
        ChangedFamily = 0x8,
        ChangedStyle = 0x10,
        ChangedAlignment = 0x20,
        ChangedUnderline = 0x40,
        ChangedStrike = 0x80,
        ChangedSpacing = 0x100
    };

    PropertyText() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    // Appends a "Text" element to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; missing ones read 0, false or empty.
    bool load(XmlElement* element);

    std::string text = "Text";
    // What the renderer shows: a copy of text, or the value a Text action
    // formatted while the view runs. Rewritten every frame, never saved.
    std::string displayedText = "Text";
    double pointSize = 80.0;
    // Looked up in the font store.
    std::string family = "Arial";
    int style = StyleRegular;
    // Anchor of the text in its box, numbered 1 leftUpper ... 9 center.
    int alignment = 7;
    bool underline = false;
    bool strike = false;
    // Extra letter spacing.
    int spacing = 0;
    double width = 120.0;
    double height = 30.0;

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
};

} // namespace Quarn2D
