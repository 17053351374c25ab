// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeometryFields.h"

#include "Kit/CentredLabel.h"
#include "Kit/QwtDoubleSpinBox.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

void addCaptions(QGridLayout* grid, QWidget* panel, const QStringList& captions)
{
    // Caption 5 lands at row 5 / 4 * 2 = 2, column 1, so captions fill the even rows and leave
    // each odd row beneath them free for the fields.
    for (int i = 0; i < captions.size(); ++i)
        grid->addWidget(centredLabel(captions[i], panel), i / 4 * 2, i % 4);
}

QwtDoubleSpinBox* sizeBox(QWidget* panel, const char* name, double minimum, double maximum)
{
    auto* box = new QwtDoubleSpinBox(panel);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    // Values show one decimal place, and each step moves the value by 1.0.
    box->setDecimals(1);
    box->setSingleStep(1.0);
    return box;
}

} // namespace Quarn2D
