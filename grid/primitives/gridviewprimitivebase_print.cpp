// SPDX-License-Identifier: MIT
#include "gridprintpages_p.h"
#include "gridviewprimitivebase.h"
#include "gridviewprimitivebase_p.h"

#include "gridrowslayoutengineinterface_p.h"
#include "gridrowsprimitiveabstract.h"
#include "gridviewhost_p.h"
#include "gridviewlayoutoptions.h"

#include <gridmodelcontroller.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtPrintSupport/qprinter.h>

#include <algorithm>

// Prints the view in two nested loops: the outer one lays out as many rows as a page takes, the
// inner one paints those rows once per column page, shifting the painter along the columns. The
// breaks found while the header prints on the first row page also cut the later row pages. Rows
// are addressed by index, so a watch on the controller and the model ends the job early once their
// rows are about to change. A guarded pointer does the same if the primitive is deleted while it
// prints.
GridRowsChangeWatch::GridRowsChangeWatch(GridModelController *controller, QAbstractItemModel *model)
    : m_changed(std::make_shared<bool>(false))
{
    // Shared with the connections, so a signal after this watch went
    // writes into storage still alive.
    std::shared_ptr<bool> changed = m_changed;
    // The flag only goes to true, so one signal is enough to end the print; the signals sent
    // before a change raise it ahead of the change itself.
    auto mark = [changed]() { *changed = true; };
    if (controller) {
        m_connections << QObject::connect(controller, &GridModelController::aboutToBeChanged, mark)
                      << QObject::connect(controller, &QObject::destroyed, mark);
    }
    if (model) {
        using M = QAbstractItemModel;
        m_connections << QObject::connect(model, &QObject::destroyed, mark)
                      << QObject::connect(model, &M::modelAboutToBeReset, mark)
                      << QObject::connect(model, &M::layoutAboutToBeChanged, mark)
                      << QObject::connect(model, &M::rowsAboutToBeInserted, mark)
                      << QObject::connect(model, &M::rowsAboutToBeRemoved, mark)
                      << QObject::connect(model, &M::rowsAboutToBeMoved, mark)
                      << QObject::connect(model, &M::columnsAboutToBeInserted, mark)
                      << QObject::connect(model, &M::columnsAboutToBeRemoved, mark)
                      << QObject::connect(model, &M::columnsAboutToBeMoved, mark);
    }
}

GridRowsChangeWatch::~GridRowsChangeWatch()
{
    // The connections have no receiver object whose end would remove them, so without this they
    // would last as long as the controller or model and pile up with each print.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        QObject::disconnect(c);
}

namespace
{
class PrinterPages : public GridPrintPages
{
public:
    explicit PrinterPages(QPrinter *printer)
        : m_printer(printer)
    { }
    QSize pageSize() const override { return m_printer->pageRect(QPrinter::DevicePixel).toRect().size(); }
    bool begin(QPainter &painter) override { return painter.begin(m_printer); }
    void newPage(QPainter &) override { m_printer->newPage(); }
    void end(QPainter &painter) override { painter.end(); }

private:
    QPrinter *m_printer;
};

// A vector on the columns' axis: for d = 30 it is (30, 0) in a horizontal view and (0, 30)
// otherwise; alongRows gives the other axis.
QPoint alongColumns(bool horizontal, int d)
{
    return horizontal ? QPoint(d, 0) : QPoint(0, d);
}

QPoint alongRows(bool horizontal, int d)
{
    return horizontal ? QPoint(0, d) : QPoint(d, 0);
}
} // namespace

// Leaves available and column as they came, so printPage computes a next offset equal to the
// current one, records no break and prints a single column page.
bool GridViewPrimitiveBase::printHeader(QPainter &, int &, int &)
{
    return false;
}

int GridViewPrimitiveBase::printColumnOffset() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->printColumnOffset;
}

void GridViewPrimitiveBase::print(QPrinter *printer)
{
    if (!printer)
        return;
    // Comes before the pages are measured, because pageSize is in device pixels, which depend on
    // the resolution.
    printer->setResolution(96);
    PrinterPages pages(printer);
    print(pages);
}

void GridViewPrimitiveBase::print(GridPrintPages &pages)
{
    Q_D(GridViewPrimitiveBase);
    QPainter painter;
    if (!pages.begin(painter))
        return;
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    std::unique_ptr<GridRowsLayoutEngineInterface> engine(d->rowsPanel ? d->rowsPanel->createPrinterLayout()
                                                                        : nullptr);
    const QSize page = pages.pageSize();
    // The painter has begun by now, so giving up here still has to end it.
    if (!controller || !engine || page.isEmpty() || controller->getGridRowCount() <= 0) {
        pages.end(painter);
        return;
    }

    const QPointer<GridViewPrimitiveBase> self(this);
    const GridRowsChangeWatch watch(controller, controller->model());
    const int savedX = scrollX();
    const int savedY = scrollY();
    // Column pages are reached by shifting the painter, so the screen's scroll position must not
    // count as well; it is put back after the loop.
    setScrollX(0);
    setScrollY(0);

    const bool horizontal = viewOrientation() == Qt::Horizontal;
    // Paper has no row headers or header corner (their buttons are for the
    // screen): the first column page starts where the columns do.
    const int start = getRowHeaderIndent();
    // A row's length across is the header's length along the columns; the
    // header's own extent is reserved on the first row page only.
    const int rowLength = horizontal ? getViewWidth() : getViewHeight();
    int headerExtent = horizontal ? getViewHeight() : getViewWidth();
    const int pageRows = horizontal ? page.height() : page.width();
    QList<PrinterColumnLayoutItem> columnBreaks;
    int index = 0;
    bool first = true;
    // The order of the tests matters: the controller may have been destroyed, which marks the
    // watch, so the row count is asked last.
    while (self && !watch.changed() && index < controller->getGridRowCount()) {
        const int count = controller->getGridRowCount();
        const int pageLength = pageRows - headerExtent;
        if (!first)
            pages.newPage(painter);
        engine->setRowMask(horizontal ? QRect(0, 0, rowLength, pageLength) : QRect(0, 0, pageLength, rowLength));
        engine->beginUpdate(rowLength, pageLength, 0, true);
        engine->printer_setRowsPageSize(horizontal ? rowLength : pageLength, horizontal ? pageLength : rowLength);
        // Ends as the first row not taken. If rows 10 to 14 were taken and overran the page, next
        // is 15 and the following page starts at row 14, or at the first row of its line; if only
        // row 10 was taken, the result is 11, so the loop still advances.
        int next = index;
        while (next < count && engine->appendGridRow(controller->getGridRow(next)))
            ++next;
        engine->endUpdate();
        const bool lastRows = next >= count;
        bool rowsFit = true;
        bool summaryPrinted = false;
        printPage(engine.get(), pageLength, painter, pages, first, lastRows, columnBreaks, rowsFit, summaryPrinted);
        if (!self || watch.changed())
            break;
        if (next == index) {
            // Not even one row had room: the header took the page. Later
            // pages keep no header, so the rows go on there; a page that
            // holds no row even then never will.
            if (!first)
                break;
        } else if (!rowsFit) {
            // The last row ran over the page's end: it starts the next page
            // whole. A row longer than a page is printed cut instead, so
            // that every page moves on.
            next = std::max(index + 1, alignGridRowIndex(next - 1, nullptr));
        } else if (lastRows && !summaryPrinted) {
            // The footer summary had no room below the last rows: a page of
            // its own, on each column page.
            for (qsizetype i = -1; i < columnBreaks.size(); ++i) {
                // Pass -1 is the first column page, which has no entry in columnBreaks: two breaks
                // give three summary pages.
                pages.newPage(painter);
                painter.save();
                painter.setClipRect(QRect(QPoint(0, 0), page));
                painter.translate(-alongColumns(horizontal, i >= 0 ? columnBreaks.at(i).offset : start));
                int length = 0;
                bool printed = false;
                d->printFooterSummary(painter, length, pageRows, rowLength, printed);
                painter.restore();
            }
        }
        index = next;
        first = false;
        headerExtent = 0;
    }

    engine.reset();
    if (self) {
        setScrollX(savedX);
        setScrollY(savedY);
    }
    pages.end(painter);
}

// Paints rows the caller has already laid out in engine. With a header the column pages are
// discovered on the way, as each unfinished header adds a break; without one, columnBreaks must
// already hold them, and an empty list means one page. The caller has opened the first page, so
// newPage runs only between column pages.
void GridViewPrimitiveBase::printPage(GridRowsLayoutEngineInterface *engine, int pageLength, QPainter &painter,
                                      GridPrintPages &pages, bool withHeader, bool lastRows,
                                      QList<PrinterColumnLayoutItem> &columnBreaks, bool &rowsFit,
                                      bool &summaryPrinted)
{
    Q_D(GridViewPrimitiveBase);
    rowsFit = true;
    summaryPrinted = false;
    if (!engine || !d->view)
        return;
    const QPointer<GridViewPrimitiveBase> self(this);
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const QSize page = pages.pageSize();
    const int across = horizontal ? page.width() : page.height();
    const int rowLength = horizontal ? getViewWidth() : getViewHeight();
    int headerColumn = -1;
    // The row headers' room before the columns is left off the paper.
    int offset = getRowHeaderIndent();
    for (qsizetype pageIndex = 0;; ++pageIndex) {
        painter.save();
        painter.setClipRect(QRect(QPoint(0, 0), page));
        if (withHeader) {
            int available = across;
            d->printColumnOffset = offset;
            if (!printHeader(painter, available, headerColumn)) {
                // What the header left unused is taken off: at offset 40, with 700 across and 100
                // left over, 600 were printed and the next page begins at 640.
                const int nextOffset = offset + across - available;
                // A header that moved nothing along would repeat itself
                // without end: its pages stop here.
                if (nextOffset > offset)
                    columnBreaks.append(PrinterColumnLayoutItem{ nextOffset });
            }
            if (!self) {
                painter.restore();
                return;
            }
        }
        // Asked after the header, which may just have added the break that follows this page: on
        // page 0 one new entry makes 0 < 1 true.
        const bool more = pageIndex < columnBreaks.size();
        painter.translate(-alongColumns(horizontal, offset));
        // The rows stand on the view's background, as on screen, which
        // they leave to show through.
        const GridViewLayoutOptions &options = d->view->layoutOptions();
        if (!options.isTransparentBackground()) {
            const int rows = std::min(engine->printer_rowsLength(), pageLength);
            painter.fillRect(horizontal ? QRect(0, 0, rowLength, rows) : QRect(0, 0, rows, rowLength),
                             options.backgroundColor());
        }
        int length = 0;
        engine->render(&painter, length);
        if (!self) {
            painter.restore();
            return;
        }
        if (length > pageLength)
            rowsFit = false;
        // Held back when the rows overran, as the last row may then move to the next page and the
        // summary has to come after it.
        if (lastRows && rowsFit)
            d->printFooterSummary(painter, length, pageLength, rowLength, summaryPrinted);
        // Undoes the clip, the column shift and the move made by printFooterSummary, so the next
        // column page starts from the paper's corner.
        painter.restore();
        if (!self)
            return;
        d->printColumnOffset = 0;
        if (!more)
            return;
        offset = columnBreaks.at(pageIndex).offset;
        pages.newPage(painter);
    }
}

// Advances length even when the panel does not fit, but then leaves printed as the caller set it:
// rows of 900 and a panel of 40 exceed a page of 930. The painter stays moved, so callers wrap the
// call in save and restore.
void GridViewPrimitiveBasePrivate::printFooterSummary(QPainter &painter, int &length, int pageLength, int rowLength,
                                                      bool &printed)
{
    Q_Q(GridViewPrimitiveBase);
    GraphicPrimitive *panel = footerSummaryPanel;
    GraphicPrimitive *area = q->bottomRowsArea();
    if (!panel || !area || !area->visibility()) {
        printed = true;
        return;
    }
    const bool horizontal = q->viewOrientation() == Qt::Horizontal;
    painter.translate(alongRows(horizontal, length));
    length += horizontal ? panel->height() : panel->width();
    if (length > pageLength)
        return;
    printed = true;
    // The panel shown on screen is borrowed: its rectangle and mask are set to the full row
    // length, so that the print is not limited to the part on screen, and both are put back
    // afterwards.
    const QRect rect = panel->rect();
    const QRect mask = panel->mask().rect();
    const QRect paper(QPoint(0, 0), horizontal ? QSize(rowLength, panel->height()) : QSize(panel->width(), rowLength));
    panel->mask().setRect(paper);
    panel->setRect(paper);
    print_gp_with_buffer(painter, panel);
    panel->setRect(rect);
    panel->mask().setRect(mask);
}
