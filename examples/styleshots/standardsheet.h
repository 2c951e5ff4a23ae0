// SPDX-License-Identifier: MIT
// A sheet of Qt's standard widgets in their usual states, as a style paints
// them: the screenshot tool and the style benchmark show the same one.
#pragma once

#include <QtGui/qstandarditemmodel.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgridlayout.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbox.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>

#include <memory>

namespace StandardSheet
{
// A main window holding one or more of every standard widget kind.
inline std::unique_ptr<QMainWindow> make()
{
    // A QApplication must exist before this call, as for any widget. The unique_ptr owns the
    // window alone; the parts below are made with plain new and without a parent, and are freed
    // with the window only once they have been added to it or to something inside it.
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Standard widgets"));
    QMenuBar *menuBar = window->menuBar();
    // The ampersand marks the mnemonic, so "&File" opens with Alt+F. Each menu gets one action so
    // that it has something to show when opened.
    for (const char *title : { "&File", "&Edit", "&View", "&Help" })
        menuBar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    QToolBar *toolBar = window->addToolBar(QStringLiteral("Tools"));
    for (const char *text : { "New", "Open", "Save" })
        toolBar->addAction(QString::fromLatin1(text));
    toolBar->addSeparator();
    auto *menuButton = new QToolButton;
    menuButton->setText(QStringLiteral("Menu"));
    // This mode splits the button: its main part triggers the action and a separate arrow part
    // opens the menu, so the style has both parts to paint.
    menuButton->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu does not take ownership, so the button is given as the menu's parent to have it
    // freed.
    menuButton->setMenu(new QMenu(menuButton));
    toolBar->addWidget(menuButton);

    auto *central = new QWidget;
    // Constructing the layout on central installs it there, and widgets added to the grid become
    // children of central. The grid has two rows and two columns: buttons and inputs above, tabs
    // and tool box below.
    auto *grid = new QGridLayout(central);

    auto *buttons = new QGroupBox(QStringLiteral("Buttons"));
    auto *buttonLayout = new QVBoxLayout(buttons);
    auto *push = new QPushButton(QStringLiteral("Push"));
    // Enter reacts to a default button only inside a dialog; here the flag just brings out the
    // default look.
    push->setDefault(true);
    buttonLayout->addWidget(push);
    auto *toggled = new QPushButton(QStringLiteral("Toggled"));
    // This has to come before setChecked, which has no effect on a button that is not checkable.
    toggled->setCheckable(true);
    toggled->setChecked(true);
    buttonLayout->addWidget(toggled);
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    buttonLayout->addWidget(disabled);
    auto *checked = new QCheckBox(QStringLiteral("Checked"));
    checked->setChecked(true);
    buttonLayout->addWidget(checked);
    auto *partial = new QCheckBox(QStringLiteral("Partly"));
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    buttonLayout->addWidget(partial);
    buttonLayout->addWidget(new QCheckBox(QStringLiteral("Unchecked")));
    auto *radio = new QRadioButton(QStringLiteral("Radio on"));
    // Radio buttons with the same parent exclude each other, so the group box that both end up in
    // keeps at most one of them on.
    radio->setChecked(true);
    buttonLayout->addWidget(radio);
    buttonLayout->addWidget(new QRadioButton(QStringLiteral("Radio off")));
    grid->addWidget(buttons, 0, 0);

    auto *inputs = new QGroupBox(QStringLiteral("Inputs"));
    auto *inputLayout = new QVBoxLayout(inputs);
    inputLayout->addWidget(new QLineEdit(QStringLiteral("Line edit")));
    auto *combo = new QComboBox;
    // The first item added to an empty combo box becomes the current one, so the closed box shows
    // "Combo box".
    combo->addItems({ QStringLiteral("Combo box"), QStringLiteral("Second") });
    inputLayout->addWidget(combo);
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable"));
    inputLayout->addWidget(editable);
    auto *spin = new QSpinBox;
    spin->setValue(42);
    inputLayout->addWidget(spin);
    auto *slider = new QSlider(Qt::Horizontal);
    // The default range of 0 to 99 applies, so 30 puts the handle a little under a third of the
    // way along.
    slider->setValue(30);
    slider->setTickPosition(QSlider::TicksBelow);
    inputLayout->addWidget(slider);
    auto *progress = new QProgressBar;
    progress->setValue(65);
    inputLayout->addWidget(progress);
    auto *bar = new QScrollBar(Qt::Horizontal);
    // The range is set before the value because setValue clamps to the range in force.
    bar->setRange(0, 100);
    bar->setValue(40);
    inputLayout->addWidget(bar);
    grid->addWidget(inputs, 0, 1);

    auto *tabs = new QTabWidget;
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size") });
    for (int i = 0; i < 3; ++i) {
        // Passing the tree as parent appends a top-level item that the tree owns. The three rows
        // read "Folder 1" to "Folder 3" with sizes 0, 10 and 20.
        auto *item = new QTreeWidgetItem(tree, { QStringLiteral("Folder %1").arg(i + 1), QString::number(i * 10) });
        new QTreeWidgetItem(item, { QStringLiteral("File"), QStringLiteral("1") });
        // Only the first folder is opened, so the branch column shows both open and closed
        // markers. The item must already be in the tree, since expansion is state of the view.
        item->setExpanded(i == 0);
    }
    tree->setCurrentItem(tree->topLevelItem(1));
    tabs->addTab(tree, QStringLiteral("Tree"));
    auto *list = new QListWidget;
    for (int i = 0; i < 5; ++i)
        list->addItem(QStringLiteral("List item %1").arg(i + 1));
    list->setCurrentRow(2);
    tabs->addTab(list, QStringLiteral("List"));
    auto *table = new QTableView;
    // The view does not own a model passed to setModel, so the table is made its parent. The
    // cells, in contrast, pass to the model through setItem.
    auto *model = new QStandardItemModel(4, 3, table);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    }
    table->setModel(model);
    tabs->addTab(table, QStringLiteral("Table"));
    grid->addWidget(tabs, 1, 0);

    auto *toolBox = new QToolBox;
    toolBox->addItem(new QLabel(QStringLiteral("First page")), QStringLiteral("Tool box page 1"));
    toolBox->addItem(new QLabel(QStringLiteral("Second page")), QStringLiteral("Tool box page 2"));
    grid->addWidget(toolBox, 1, 1);

    window->setCentralWidget(central);
    auto *dock = new QDockWidget(QStringLiteral("Dock widget"));
    dock->setWidget(new QLabel(QStringLiteral("Dock contents")));
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    window->statusBar()->setSizeGripEnabled(true);
    // The window is returned hidden; the caller shows or renders it. The fixed size gives each
    // caller the same starting layout.
    window->resize(760, 560);
    return window;
}
} // namespace StandardSheet
