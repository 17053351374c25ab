// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogThreshold.h"

#include "NumberText.h"
#include "WidgetThreshold.h"
#include "Kit/QwtToolButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace Quarn2D {

namespace {

// Text that is not a number counts as 0.
double fieldValue(const QLineEdit* edit)
{
    // The text is trimmed before parsing, so " 2.5 " gives 2.5; empty or non-numeric text gives 0
    // rather than leaving the field's old value in place.
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// Max sits above the bar and Min below it, so larger values read upward. The threshold field and
// the New and Delete buttons form a side column beside them.
DialogThreshold::DialogThreshold(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Set Threshold"));
    mpMin = new QLineEdit(this);
    mpMin->setObjectName("editMin");
    mpMax = new QLineEdit(this);
    mpMax->setObjectName("editMax");
    mpThreshold = new QLineEdit(this);
    mpThreshold->setObjectName("editThreshold");
    mpBar = new WidgetThreshold(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Max:"), this), 0, 0);
    grid->addWidget(mpMax, 0, 1);
    grid->addWidget(mpBar, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Min:"), this), 2, 0);
    grid->addWidget(mpMin, 2, 1);

    mpNew = commandButton(this, tr("New"), ":/icons/iconAdd.svg");
    mpDelete = commandButton(this, tr("Delete"), ":/icons/iconDelete.svg");
    auto* side = new QVBoxLayout;
    side->addStretch(2);
    side->addWidget(mpThreshold);
    side->addWidget(mpNew);
    side->addWidget(mpDelete);
    side->addStretch(10);

    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    row->addLayout(side);
    mpOk = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    // With neither default nor auto-default set, pressing Return in a field only finishes the edit
    // and does not click Ok, which would close the dialog.
    mpOk->setDefault(false);
    mpOk->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(mpOk);

    connect(mpMin, &QLineEdit::editingFinished, this, &DialogThreshold::slotMin);
    connect(mpMax, &QLineEdit::editingFinished, this, &DialogThreshold::slotMax);
    // qOverload<> picks the overload without arguments, which reads the text field; the bar's drag
    // goes to the double overload on the next line.
    connect(mpThreshold, &QLineEdit::editingFinished, this, qOverload<>(&DialogThreshold::slotThreshold));
    connect(mpBar, &WidgetThreshold::signalThreshold, this, qOverload<double>(&DialogThreshold::slotThreshold));
    connect(mpBar, qOverload<int, int>(&WidgetThreshold::signalValue), this,
            qOverload<int, int>(&DialogThreshold::slotValue));
    connect(mpBar, qOverload<int, Color>(&WidgetThreshold::signalValue), this,
            qOverload<int, Color>(&DialogThreshold::slotValue));
    connect(mpBar, &WidgetThreshold::signalSelected, this, &DialogThreshold::slotSelection);
    connect(mpNew, &QToolButton::clicked, this, &DialogThreshold::slotNew);
    connect(mpDelete, &QToolButton::clicked, this, &DialogThreshold::slotDelete);
    connect(mpOk, &QPushButton::clicked, this, &DialogThreshold::slotOk);
    // The fields are filled from the default table until setValue supplies a real one.
    updateDialog();
}

DialogThreshold::~DialogThreshold()
{
    // QDialog's destructor hides the window, and the focused field's
    // editingFinished would then reach a half-destroyed dialog.
    for (QLineEdit* edit : {mpMin, mpMax, mpThreshold})
        disconnect(edit, nullptr, this, nullptr);
}

void DialogThreshold::setValue(ActionThreshold threshold, int kind)
{
    mThreshold = std::move(threshold);
    mKind = kind;
    updateDialog();
}

// mUpdating stays set while the bar is refilled, so a selection the bar reports meanwhile is
// ignored by slotSelection. The threshold field is only rewritten for entries 1 and up; entry 0
// follows the minimum and has no field of its own.
void DialogThreshold::updateDialog()
{
    mUpdating = true;
    mpMin->setText(numberText(mThreshold.min));
    mpMax->setText(numberText(mThreshold.max));
    mpBar->setValue(mThreshold, mKind);
    const int s = mpBar->selected();
    if (s > 0 && s < static_cast<int>(mThreshold.values.size()))
        mpThreshold->setText(numberText(mThreshold.values[s].threshold));
    mUpdating = false;
    // This runs after mUpdating is cleared, so the enabled state reflects the bar's final
    // selection.
    updateControls();
}

void DialogThreshold::updateControls()
{
    // Entry 0 can be neither deleted nor moved, so a selection of 0 or none (negative) disables
    // both controls.
    const bool selected = mpBar->selected() > 0;
    mpDelete->setEnabled(selected);
    mpThreshold->setEnabled(selected);
}

void DialogThreshold::changed()
{
    // The fields are refilled before the table is emitted, so receivers see the same table the
    // dialog shows.
    updateDialog();
    emit signalChanged(mThreshold);
}

void DialogThreshold::slotSelection(int selected)
{
    std::printf("slotSelection %d %d\n", selected, mUpdating ? 1 : 0);
    std::fflush(stdout);
    if (!mUpdating)
        updateDialog();
}

void DialogThreshold::slotMin()
{
    const double m = fieldValue(mpMin);
    // A minimum at or above the maximum pushes the maximum up to min + 1; for example, min 5 with
    // max 3 gives max 6.
    if (m >= mThreshold.max)
        mThreshold.max = m + 1;
    mThreshold.min = m;
    // A table without entries has no entry 0 to follow the minimum.
    auto& values = mThreshold.values;
    if (!values.empty())
        values[0].threshold = m;
    // This relies on ascending thresholds and drops entries the new minimum passes. With [0, 2, 4,
    // 8] and min 3, entry 0 becomes 3 and 2 is erased, giving [3, 4, 8].
    while (values.size() >= 2 && m > values[1].threshold)
        values.erase(values.begin() + 1);
    changed();
}

void DialogThreshold::slotMax()
{
    const double m = fieldValue(mpMax);
    auto& values = mThreshold.values;
    // A maximum that is not above the minimum pulls the minimum, and entry 0 with it, down to max
    // - 1. For example, max -2 gives min -3.
    if (!(m > mThreshold.min)) {
        mThreshold.min = m - 1;
        if (!values.empty())
            values[0].threshold = m - 1;
    }
    mThreshold.max = m;
    // Entries above the new maximum are dropped from the top, but entry 0 always remains. With [0,
    // 2, 4, 8] and max 5 the result is [0, 2, 4].
    while (values.size() >= 2 && m < values.back().threshold)
        values.pop_back();
    changed();
}

void DialogThreshold::applyThreshold(double x)
{
    const int s = mpBar->selected();
    const int count = static_cast<int>(mThreshold.values.size());
    if (s < 1 || s >= count)
        return;
    // The first selectable entry is bounded by min and the last by max. With min 0, max 10 and [0,
    // 2, 4, 8], entry 2 set to 9 becomes 8, and entry 3 set to 12 becomes 10.
    const double lower = s == 1 ? mThreshold.min : mThreshold.values[s - 1].threshold;
    const double upper = s == count - 1 ? mThreshold.max : mThreshold.values[s + 1].threshold;
    double& t = mThreshold.values[s].threshold;
    t = x;
    if (x < lower)
        t = lower;
    else if (x > upper)
        t = upper;
}

void DialogThreshold::slotThreshold(double threshold)
{
    const int s = mpBar->selected();
    // The selection is checked here as well, so an invalid selection neither changes nor reports
    // anything.
    if (s < 1 || s >= static_cast<int>(mThreshold.values.size()))
        return;
    applyThreshold(threshold);
    changed();
}

void DialogThreshold::slotThreshold()
{
    slotThreshold(fieldValue(mpThreshold));
    emit signalChanged(mThreshold);
}

void DialogThreshold::slotValue(int index, int value)
{
    if (index < 0 || index >= static_cast<int>(mThreshold.values.size()))
        return;
    // A value of 0 also hides the entry, and any other value shows it.
    mThreshold.values[index].visible = value != 0;
    mThreshold.values[index].value = value;
    changed();
}

void DialogThreshold::slotValue(int index, Color color)
{
    if (index < 0 || index >= static_cast<int>(mThreshold.values.size()))
        return;
    mThreshold.values[index].color = color;
    changed();
}

void DialogThreshold::slotNew()
{
    const int s = mpBar->selected();
    // With no selection the new entry goes after entry 0. An empty table has no entry to insert
    // after, so nothing happens.
    const int k = s > 0 ? s : 0;
    auto& values = mThreshold.values;
    if (k >= static_cast<int>(values.size()))
        return;
    const double lower = s > 0 ? values[k].threshold : mThreshold.min;
    const double upper = k + 1 < static_cast<int>(values.size()) ? values[k + 1].threshold : mThreshold.max;
    ThresholdValue entry;
    // The entry goes halfway to the next threshold, or to max after the last one. With min 0, max
    // 10 and [0, 4] with entry 1 selected, 7 is inserted at index 2.
    entry.threshold = lower + (upper - lower) * 0.5;
    values.insert(values.begin() + k + 1, entry);
    for (size_t i = 0; i < values.size(); ++i)
        std::printf("--- %d: %f\n", static_cast<int>(i), values[i].threshold);
    std::fflush(stdout);
    changed();
}

void DialogThreshold::slotDelete()
{
    const int s = mpBar->selected();
    if (s <= 0 || s >= static_cast<int>(mThreshold.values.size()))
        return;
    mThreshold.values.erase(mThreshold.values.begin() + s);
    changed();
}

void DialogThreshold::slotOk()
{
    // Each edit has already been reported through signalChanged, so Ok only closes the window.
    close();
}

} // namespace Quarn2D
