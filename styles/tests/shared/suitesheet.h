// SPDX-License-Identifier: MIT
// The suite's own widgets on one window, as the design styles' gallery tests
// render them: a ribbon with large and small buttons, a grid in an MDI
// window and a dock panel; and both sheets (the standard widgets and the
// suite's) rendered under the application's style.
#pragma once

#include "standardsheet.h"
#include "stylesample.h"

#include <grid.h>
#include <gridtableview.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>

#include <memory>

namespace SuiteSheet
{
// A ribbon whose first page holds two groups of one large and two small
// buttons, the other two pages empty.
inline RibbonBar *makeRibbon()
{
    auto *ribbon = new RibbonBar;
    for (int t = 0; t < 3; ++t) {
        RibbonPage *page = ribbon->addPage(QStringLiteral("Page %1").arg(t + 1));
        if (t != 0)
            continue;
        for (int g = 0; g < 2; ++g) {
            QPixmap pixmap(32, 32);
            pixmap.fill(QColor::fromHsv(g * 120, 140, 210));
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g + 1));
            group->addAction(QIcon(pixmap), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
            group->addAction(QIcon(pixmap), QStringLiteral("Small one"), Qt::ToolButtonTextBesideIcon);
            group->addAction(QIcon(pixmap), QStringLiteral("Small two"), Qt::ToolButtonTextBesideIcon);
        }
    }
    return ribbon;
}

inline std::unique_ptr<QWidget> make()
{
    auto sheet = std::make_unique<QMainWindow>();
    auto *ribbon = makeRibbon();
    sheet->setMenuWidget(ribbon);
    auto *mdi = new QMdiArea;
    auto *grid = new Grid;
    grid->setViewType(Grid::TableView);
    auto *model = new QStandardItemModel(4, 3, grid);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    }
    qobject_cast<GridTableView *>(grid->rootView())->setModel(model);
    QMdiSubWindow *sub = mdi->addSubWindow(grid);
    sub->setWindowTitle(QStringLiteral("Grid window"));
    sub->setGeometry(10, 10, 360, 220);
    sheet->setCentralWidget(mdi);
    auto *dock = new QDockWidget(QStringLiteral("Dock panel"));
    dock->setWidget(new QLabel(QStringLiteral("Panel contents")));
    sheet->addDockWidget(Qt::LeftDockWidgetArea, dock);
    sheet->resize(720, 460);
    return sheet;
}
struct Rendered
{
    std::unique_ptr<QMainWindow> standard;
    QImage sheet;
    QImage suite;
    // The standard window's status bar, in the sheet's coordinates.
    QRect statusBar() const
    {
        return QRect(standard->statusBar()->mapTo(standard.get(), QPoint(0, 0)), standard->statusBar()->size());
    }
};

// Both sheets at a screen scale and in a direction, on magenta (which no
// style paints), kept under `stem` when pictures are asked for.
inline Rendered render(const QString &stem, qreal scale, bool rightToLeft)
{
    Rendered out;
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    out.standard = StandardSheet::make();
    out.standard->setLayoutDirection(direction);
    out.standard->resize(out.standard->sizeHint().expandedTo(QSize(qRound(760 * scale), qRound(560 * scale))));
    out.sheet = StyleSample::renderWidget(out.standard.get(), Qt::magenta);
    StyleSample::keep(out.sheet, stem + QStringLiteral("-standard"));
    const auto suite = make();
    suite->setLayoutDirection(direction);
    suite->resize(qRound(720 * scale), qRound(460 * scale));
    out.suite = StyleSample::renderWidget(suite.get(), Qt::magenta);
    StyleSample::keep(out.suite, stem + QStringLiteral("-suite"));
    return out;
}
} // namespace SuiteSheet
