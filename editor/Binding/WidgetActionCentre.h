// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the Rotate and Scale action pages: a centre given by one of
// nine reference points or by three fields, and an axis. The pages differ in
// their texts, their axis lists and the record that holds the centre.
#pragma once

#include "WidgetActionPage.h"

class QHBoxLayout;

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;
class WidgetReferencePoint;

class WidgetActionCentre : public WidgetActionPage
{
    Q_OBJECT

private slots:
    void slotReference(int id);
    void slotCx(const QString& text);
    void slotCy(const QString& text);
    void slotCz(const QString& text);
    void slotAxis(int axis);

protected:
    // The fields of a page's record that this body edits.
    struct Centre
    {
        double cx = 0.0;
        double cy = 0.0;
        double cz = 0.0;
        int axis = 0;
    };

    // centreTip names the fields' tips ("<centreTip> X"), the axis list is
    // filled by the page.
    WidgetActionCentre(const QString& title, const QString& centreTip, const QString& axisTip,
                       QWidget* parent);

    virtual Centre centre(const Action& action) const = 0;
    virtual void setCentre(Action& action, const Centre& centre) const = 0;
    void fill(const Action& action) override;

    QwtComboBox* axisCombo() const { return mpAxis; }
    // The row below the centre that holds the axis list.
    QHBoxLayout* comboRow() const { return mpCombos; }

private:
    void store(const Centre& centre);

    WidgetReferencePoint* mpReference = nullptr;
    QwtLineEdit* mpCx = nullptr;
    QwtLineEdit* mpCy = nullptr;
    QwtLineEdit* mpCz = nullptr;
    QwtComboBox* mpAxis = nullptr;
    QHBoxLayout* mpCombos = nullptr;
};

} // namespace Quarn2D
