// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesText.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtToolButton.h"
#include "Pickers/WidgetReferencePoint.h"
#include "Resources/FontContainer.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSpinBox>

#include <cmath>

namespace Quarn2D {

// Builds, lays out and connects the widgets, then lists the font families before the first fill,
// fills under the guard, and draws the preview last.
WidgetPropertiesText::WidgetPropertiesText(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    mpPreview = new QLabel(this);
    mpPreview->setObjectName("preview");
    mpPreview->setAlignment(Qt::AlignCenter);
    mpPreview->setFixedHeight(50);
    mpPreview->setStyleSheet("background-color: #ffffffff");

    mpText = new QwtLineEdit(this);
    mpText->setObjectName("text");
    mpFamily = new QwtComboBox(this);
    mpFamily->setObjectName("family");
    mpAlign = new WidgetReferencePoint(this);
    mpAlign->setObjectName("alignment");

    mpBold = createStyleButton("bold", tr("Bold Font"), ":/icons/iconFontBold.svg");
    mpItalic = createStyleButton("italic", tr("Italic Font"), ":/icons/iconFontItalic.svg");
    mpUnderline = createStyleButton("underline", tr("Underlined"), ":/icons/iconFontUnderline.svg");
    mpStrike = createStyleButton("strike", tr("Struck Through"), ":/icons/iconFontStrikeThrough.svg");

    mpSpacing = new QSpinBox(this);
    mpSpacing->setObjectName("spacing");
    mpSpacing->setRange(-200, 200);
    mpSpacing->setSingleStep(1);
    mpSpacing->setToolTip(tr("Spacing offset between letters"));

    // The size box is editable: the listed sizes carry their number as item data, and any typed
    // text reaches slotSize as it changes.
    mpSize = new QComboBox(this);
    mpSize->setObjectName("size");
    mpSize->setEditable(true);
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 18, 24, 30, 40, 48, 80})
        mpSize->addItem(QString::number(size), size);

    auto* styleRow = new QHBoxLayout();
    styleRow->addWidget(mpBold);
    styleRow->addWidget(mpItalic);
    styleRow->addWidget(mpUnderline);
    styleRow->addWidget(mpStrike);
    styleRow->addWidget(new QLabel(tr("Spacing"), this));
    styleRow->addWidget(mpSpacing);
    styleRow->addStretch();

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->setColumnStretch(1, 1);
    // Preview, text and family span both columns; the anchor picker spans rows 3 and 4 in column
    // 0, beside the style row and the size box.
    grid->addWidget(mpPreview, 0, 0, 1, 2);
    grid->addWidget(mpText, 1, 0, 1, 2);
    grid->addWidget(mpFamily, 2, 0, 1, 2);
    grid->addWidget(mpAlign, 3, 0, 2, 1);
    grid->addLayout(styleRow, 3, 1);
    grid->addWidget(mpSize, 4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The text slot takes textChanged, so every keystroke is an edit that joins the running undo
    // step.
    connect(mpText, &QLineEdit::textChanged, this, &WidgetPropertiesText::slotText);
    connect(mpFamily, qOverload<const QString&>(&QwtComboBox::signalValueChanged), this,
            &WidgetPropertiesText::slotFamily);
    connect(mpBold, &QwtToolButton::toggled, this, &WidgetPropertiesText::slotBold);
    connect(mpItalic, &QwtToolButton::toggled, this, &WidgetPropertiesText::slotItalic);
    connect(mpUnderline, &QwtToolButton::toggled, this, &WidgetPropertiesText::slotUnderline);
    connect(mpStrike, &QwtToolButton::toggled, this, &WidgetPropertiesText::slotStrike);
    connect(mpSpacing, &QSpinBox::valueChanged, this, &WidgetPropertiesText::slotSpacing);
    // currentTextChanged fires for each typed character as well as for a picked item, which is why
    // slotSize parses and filters.
    connect(mpSize, &QComboBox::currentTextChanged, this, &WidgetPropertiesText::slotSize);
    connect(mpAlign, &WidgetReferencePoint::signalChanged, this, &WidgetPropertiesText::slotAlign);

    fillDialog();
    updateDialog();
    updatePreview();
}

// Style buttons are checkable, so their toggled signal carries the state that the slots read.
QwtToolButton* WidgetPropertiesText::createStyleButton(const char* name, const QString& tip,
                                                       const char* icon)
{
    auto* button = new QwtToolButton(this);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    return button;
}

// Each item shows the family, with " [Monospaced]" added for fixed-pitch fonts, while its data
// keeps the plain name.
void WidgetPropertiesText::fillDialog()
{
    FontContainer& fonts = FontContainer::instance();
    mpFamily->clear();
    for (const std::string& family : fonts.families()) {
        QString text = QString::fromStdString(family);
        if (fonts.monoSpaced(family))
            text += " [Monospaced]";
        mpFamily->addItem(text, QString::fromStdString(family));
    }
}

// Refills and redraws the preview but does not call updateStyle, so the enabled state of bold and
// italic stays as last set.
void WidgetPropertiesText::setPropertyText(const PropertyText& property)
{
    mProperty = property;
    updateDialog();
    updatePreview();
}

// Enables the panel, then fills under the guard: bold shows for Bold and BoldItalic, italic for
// Italic and BoldItalic, and the size with up to six significant digits, so 10.5 shows as 10.5 and
// 12.0 as 12.
void WidgetPropertiesText::updateDialog()
{
    setEnabled(true);
    mUpdating = true;
    mpText->setText(QString::fromStdString(mProperty.text));
    mpFamily->setValue(QString::fromStdString(mProperty.family));
    const int style = mProperty.style;
    mpBold->setChecked(style == PropertyText::StyleBold || style == PropertyText::StyleBoldItalic);
    mpItalic->setChecked(style == PropertyText::StyleItalic || style == PropertyText::StyleBoldItalic);
    mpUnderline->setChecked(mProperty.underline);
    mpStrike->setChecked(mProperty.strike);
    mpSpacing->setValue(mProperty.spacing);
    mpSize->setEditText(QString::number(mProperty.pointSize, 'g', 6));
    mpAlign->setReference(mProperty.alignment);
    mUpdating = false;
}

void WidgetPropertiesText::updateStyle()
{
    // held is a set of style bits for the family; the current style is kept when its bit is set,
    // else the first held of Regular, Bold, Italic and BoldItalic replaces it, so a family holding
    // only Bold and BoldItalic turns Regular into Bold.
    const int held = FontContainer::instance().styles(mProperty.family);
    if (!(held & mProperty.style)) {
        for (int style : {PropertyText::StyleRegular, PropertyText::StyleBold, PropertyText::StyleItalic,
                          PropertyText::StyleBoldItalic}) {
            if (held & style) {
                mProperty.style = style;
                // Re-checks the buttons for the replaced style, under the guard.
                updateDialog();
                break;
            }
        }
    }
    // With held zero, no style is taken and both buttons are disabled.
    mpBold->setEnabled(held & (PropertyText::StyleBold | PropertyText::StyleBoldItalic));
    mpItalic->setEnabled(held & (PropertyText::StyleItalic | PropertyText::StyleBoldItalic));
}

int WidgetPropertiesText::setFontStyle()
{
    // Reads both buttons rather than the one toggled, so either slot yields the same code for the
    // same pair.
    const bool bold = mpBold->isChecked();
    const bool italic = mpItalic->isChecked();
    if (bold && italic)
        mProperty.style = PropertyText::StyleBoldItalic;
    else if (bold)
        mProperty.style = PropertyText::StyleBold;
    else if (italic)
        mProperty.style = PropertyText::StyleItalic;
    else
        mProperty.style = PropertyText::StyleRegular;
    return mProperty.style;
}

void WidgetPropertiesText::updatePreview()
{
    // The store answers a family or style it lacks with the product font,
    // whose preview would keep that other name for good: only the family's
    // own font draws its name.
    Font& font = FontContainer::instance().font(mProperty.family, mProperty.style);
    if (font.family() != mProperty.family || font.style() != mProperty.style) {
        mpPreview->setPixmap(QPixmap());
        return;
    }
    // A preview of the family name at size 32 is used only if its buffer holds width times height
    // times 4 bytes; 200 by 40 needs 32000, and a shorter buffer or a zero side leaves the label
    // blank.
    const FontPreview preview = font.preview(mProperty.family, 32);
    const size_t bytes = static_cast<size_t>(preview.width) * static_cast<size_t>(preview.height) * 4;
    if (preview.width <= 0 || preview.height <= 0 || preview.data.size() < bytes) {
        mpPreview->setPixmap(QPixmap());
        return;
    }
    // The image only wraps the buffer, with a stride of four bytes a pixel; scaled makes a new
    // image, so the pixmap does not point into preview once this returns.
    const QImage image(preview.data.data(), preview.width, preview.height, preview.width * 4,
                       QImage::Format_ARGB32);
    mpPreview->setPixmap(QPixmap::fromImage(
        image.scaled(mpPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Marks the bits and starts or extends an undo step, so repeated edits of one field merge.
void WidgetPropertiesText::report(unsigned int mask, const QString& label)
{
    mProperty.setChangedProp(mask);
    startChange(label);
}

// The host refills this panel at once; the guard keeps the refill of the
// field being edited from coming back here.
void WidgetPropertiesText::reportGuarded(unsigned int mask, const QString& label)
{
    mProperty.setChangedProp(mask);
    emit signalStartUndo(label);
    // Same signals in the same order as startChange; only signalChanged runs with the guard set.
    mUpdating = true;
    emit signalChanged();
    mUpdating = false;
}

void WidgetPropertiesText::slotText(const QString& text)
{
    if (mUpdating)
        return;
    mProperty.text = text.toStdString();
    report(PropertyText::ChangedText, tr("Text"));
}

void WidgetPropertiesText::slotFamily(const QString& family)
{
    if (mUpdating)
        return;
    mProperty.family = family.toStdString();
    // The style before updateStyle tells whether the family forced a new one: Italic with a family
    // holding only Regular becomes Regular, and the mask gains ChangedStyle.
    const int style = mProperty.style;
    updateStyle();
    // A style the new family lacks was replaced: the objects take it too, or
    // they would keep one their family cannot draw.
    unsigned int mask = PropertyText::ChangedFamily;
    if (mProperty.style != style)
        mask |= PropertyText::ChangedStyle;
    report(mask, tr("Font Family"));
    // The preview follows the report, drawing the new family in whatever style it ended with.
    updatePreview();
}

// The toggled state is unused; setFontStyle reads both buttons.
void WidgetPropertiesText::slotBold(bool /*bold*/)
{
    if (mUpdating)
        return;
    setFontStyle();
    report(PropertyText::ChangedStyle, tr("Font Style"));
    updatePreview();
}

void WidgetPropertiesText::slotItalic(bool /*italic*/)
{
    if (mUpdating)
        return;
    setFontStyle();
    report(PropertyText::ChangedStyle, tr("Font Style"));
    updatePreview();
}

// Underline, strikethrough and spacing leave the preview alone, since it depends only on family
// and style.
void WidgetPropertiesText::slotUnderline(bool underline)
{
    if (mUpdating)
        return;
    mProperty.underline = underline;
    report(PropertyText::ChangedUnderline, tr("Font Underline"));
}

void WidgetPropertiesText::slotStrike(bool strike)
{
    if (mUpdating)
        return;
    mProperty.strike = strike;
    report(PropertyText::ChangedStrike, tr("Font Strikethrough"));
}

void WidgetPropertiesText::slotSpacing(int spacing)
{
    if (mUpdating)
        return;
    mProperty.spacing = spacing;
    report(PropertyText::ChangedSpacing, tr("Font Spacing"));
}

void WidgetPropertiesText::slotSize(const QString& size)
{
    if (mUpdating)
        return;
    // "." whatever the locale; a field emptied to retype, or text that is
    // no positive number, would make every selected text vanish.
    bool ok = false;
    // A size of " 14 " is trimmed to 14; "", "0", "-3" or "abc" return with nothing stored or
    // reported.
    const double value = QLocale::c().toDouble(size.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value <= 0.0)
        return;
    mProperty.pointSize = value;
    reportGuarded(PropertyText::ChangedPointSize, tr("Font Size"));
}

// An anchor pick stores the code as given and is reported guarded, as the size is.
void WidgetPropertiesText::slotAlign(int alignment)
{
    if (mUpdating)
        return;
    mProperty.alignment = alignment;
    reportGuarded(PropertyText::ChangedAlignment, tr("Font Alignment"));
}

} // namespace Quarn2D
