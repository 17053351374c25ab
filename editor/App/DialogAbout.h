// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the product, its version and licence on one tab, the
// licence texts of the outside components on the other. "Close" only
// hides it.
#pragma once

#include <QDialog>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBox;
class QVBoxLayout;

namespace Quarn2D {

class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent);

    // One tool-box item per file of ":/ThirdLicenses/": the first line is
    // its heading, the other lines its text, read as HTML.
    void updateLicenses();

    QTabWidget* tabWidget() const { return mpTabs; }
    QToolBox* licenseBox() const { return mpLicenses; }
    QLabel* textLabel() const { return mpText; }

public slots:
    void slotClose();

private:
    QVBoxLayout* mpLayout = nullptr;
    QTabWidget* mpTabs = nullptr;
    QWidget* mpAboutPage = nullptr;
    QGridLayout* mpAboutLayout = nullptr;
    QLabel* mpText = nullptr;
    QFrame* mpLine = nullptr;
    QLabel* mpLogo = nullptr;
    QLabel* mpAddress = nullptr;
    QWidget* mpThirdPage = nullptr;
    QVBoxLayout* mpThirdLayout = nullptr;
    QToolBox* mpLicenses = nullptr;
    QPushButton* mpClose = nullptr;
};

} // namespace Quarn2D
