// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridbandedtableviewoptions.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridprintpages_p.h>
#include <gridsummarylayout.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtimer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtPrintSupport/qprinter.h>
#include <QtPrintSupport/qprintpreviewdialog.h>
#include <QtPrintSupport/qprintpreviewwidget.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>

#include "modelloss.h"

#include <memory>

namespace
{
const QColor LineColour(220, 0, 0);
const QColor BaseColour(255, 255, 255);
const QColor AlternateColour(170, 230, 170);
const QColor PaperColour(40, 40, 200);

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Pages as images: each sheet is kept, painted on a colour no view paints,
// so that what the print left blank shows.
class ImagePages : public GridPrintPages
{
public:
    explicit ImagePages(QSize size)
        : m_size(size)
    { }
    QSize pageSize() const override { return m_size; }
    bool begin(QPainter &painter) override
    {
        sheets.append(blank());
        return painter.begin(&sheets.last());
    }
    void newPage(QPainter &painter) override
    {
        painter.end();
        sheets.append(blank());
        painter.begin(&sheets.last());
    }
    void end(QPainter &painter) override { painter.end(); }

    QList<QImage> sheets;

private:
    QImage blank() const
    {
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(PaperColour);
        return image;
    }
    QSize m_size;
};

// Where a line crosses the scan, along y at column x or along x at row y.
QList<int> linesDown(const QImage &image, int x, int from)
{
    QList<int> lines;
    for (int y = from; y < image.height(); ++y) {
        if (near(image.pixelColor(x, y), LineColour))
            lines.append(y);
    }
    return lines;
}

QList<int> linesAcross(const QImage &image, int y)
{
    QList<int> lines;
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixelColor(x, y), LineColour))
            lines.append(x);
    }
    return lines;
}

QColor rowColour(int rowIndex)
{
    return rowIndex % 2 == 1 ? AlternateColour : BaseColour;
}

// A model whose contents are read anew, as after a reload from a file.
class ResettableModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
};

// A shown table of empty cells in plain colours with one-pixel grid lines
// and alternating rows, so that each printed row shows by its lines and its
// colour.
struct PrintedTable
{
    PrintedTable(int rows, const QList<int> &widths, Grid *custom = nullptr,
                 Grid::GridViewType type = Grid::TableView)
        : model(std::make_unique<ResettableModel>(rows, int(widths.size())))
        , grid(custom ? custom : new Grid)
    {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, BaseColour);
        palette.setColor(QPalette::AlternateBase, AlternateColour);
        grid->setPalette(palette);
        grid->setViewType(type);
        view = qobject_cast<GridTableView *>(grid->rootView());
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(model.get());
        GridViewOptions *options = view->options();
        options->setGridLines(Zarvel::LinesBoth);
        options->setGridLineWidth(1);
        options->setGridLinePen(QPen(LineColour, 1));
        options->setAlternatingRowColors(true);
        options->setFocusFrameEnabled(false);
        view->beginUpdate();
        for (int i = 0; i < widths.size(); ++i)
            view->getColumn(i)->setWidth(widths.at(i));
        view->endUpdate();
        grid->resize(300, 200);
        grid->show();
    }

    GridViewPrimitiveBase *layout() const { return view->layout(); }
    // The screen's measures, which the paper keeps: a row's and the
    // header's height.
    int rowHeight() const
    {
        return layout()->calculateGridRowLength(view->modelController()->getGridRow(0), false);
    }
    int headerHeight() const { return layout()->getViewHeight(); }

    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};

// How many row pages rows of length h make on pages of pageHeight, the
// header of height T taking its share of the first page.
int rowPageCount(int rows, int pageHeight, int T, int h)
{
    int pages = 0;
    for (int row = 0; row < rows; ++pages)
        row += std::max(1, (pageHeight - (pages == 0 ? T : 0)) / h);
    return std::max(1, pages);
}

// A footer summary of its own colour and height: where it lands on the
// paper shows.
const QColor SummaryColour(250, 160, 0);
const int SummaryHeight = 20;

class SummaryPanel : public GridTableFooterSummaryPrimitive
{
public:
    SummaryPanel(GridViewBase *view, GraphicPrimitive *parent)
        : GridTableFooterSummaryPrimitive(view, parent)
    { }
    QSize sizeHint() override { return QSize(0, SummaryHeight); }
    void paintEvent(QPainter &painter) override { painter.fillRect(QRect(0, 0, width(), height()), SummaryColour); }
};

class SummaryPrimitive : public GridTableViewPrimitive
{
public:
    using GridTableViewPrimitive::GridTableViewPrimitive;
    GraphicPrimitive *createFooterSummaryPanel(GraphicPrimitive *parent) override
    {
        return new SummaryPanel(tableView(), parent);
    }
};

class SummaryTableView : public GridTableView
{
public:
    explicit SummaryTableView(GridBase *grid)
        : GridTableView(grid)
    { }
    GridViewPrimitiveBase *createLayout() override { return new SummaryPrimitive(GridViewport::get(grid())); }
};

class SummaryGrid : public Grid
{
public:
    GridViewBase *createView(GridViewType) override
    {
        auto *view = new SummaryTableView(this);
        view->GridTableView::initialize();
        return view;
    }
};

// A PDF printer on file whose page is size pixels at 96 dpi (whole points:
// sizes divisible by 4).
std::unique_ptr<QPrinter> pdfPrinter(const QString &file, QSize size)
{
    QFile::remove(file);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QSizeF(size) * 0.75, QPageSize::Point, QString(), QPageSize::ExactMatch));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return printer;
}

// The page objects of a written PDF file.
qsizetype countPdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(pdf.readAll());
    return content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
}

void savePage(const QImage &image, const QString &name)
{
    image.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class tst_GridPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void rowPages_data();
    void rowPages();
    void columnPages_data();
    void columnPages();
    void rowAndColumnPagesInOrder();
    void footerSummary_data();
    void footerSummary();
    void bandedColumnPages_data();
    void bandedColumnPages();
    void verticalPages_data();
    void verticalPages();
    void pdfPageCount();
    void scrollPositionKept();
    void emptyView();
    void printPreviewShowsPages();
    void changedWhilePreviewOpen_data();
    void changedWhilePreviewOpen();
    void modelChangedWhilePrinting_data();
    void modelChangedWhilePrinting();
    void modelLostWhilePrinting_data();
    void modelLostWhilePrinting();
};

void tst_GridPrint::init()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_GridPrint::rowPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("wholeRows"); // rows that fit below the header of the first page
    QTest::addColumn<int>("extra");     // pixels after them, in tenths of a row
    QTest::newRow("rows end with the page") << 20 << 6 << 0;
    QTest::newRow("a row cut at the page's end") << 20 << 6 << 5;
    QTest::newRow("one pixel short of a row") << 17 << 4 << -1;
    QTest::newRow("all rows on the first page") << 5 << 8 << 3;
    QTest::newRow("exactly one page") << 6 << 6 << 0;
}

void tst_GridPrint::rowPages()
{
    QFETCH(int, rows);
    QFETCH(int, wholeRows);
    QFETCH(int, extra);
    // The rows go down the pages in order: the header is printed on the
    // first page only, a row cut by a page's end is printed again whole at
    // the next page's top, and no page is left without rows.
    PrintedTable t(rows, { 60, 70 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    QVERIFY(h > 4);
    QVERIFY(T > 4);
    const int tail = extra < 0 ? -1 : extra * h / 10;
    const int pageHeight = T + wholeRows * h + tail;
    ImagePages pages(QSize(200, pageHeight));
    t.layout()->print(pages);

    // What the pages should hold, row by row: a row starting on a page is
    // printed there; unless it ends there too, the next page starts with it.
    QList<int> firstRows;
    QList<int> wholeOnPage;
    for (int row = 0, page = 0; row < rows; ++page) {
        const int length = pageHeight - (page == 0 ? T : 0);
        const int whole = std::min(length / h, rows - row);
        firstRows.append(row);
        wholeOnPage.append(whole);
        row += whole;
    }
    QCOMPARE(pages.sheets.size(), firstRows.size());
    for (int page = 0; page < pages.sheets.size(); ++page) {
        const QImage &sheet = pages.sheets.at(page);
        savePage(sheet, QStringLiteral("tst_gridprint_rows_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))).arg(page));
        const int top = page == 0 ? T : 0;
        const QString where = QStringLiteral("page %1").arg(page);
        // The header: painted on the first page above the rows, nowhere else.
        const QColor above = sheet.pixelColor(30, T / 2);
        if (page == 0)
            QVERIFY2(!near(above, PaperColour, 8) && !near(above, rowColour(0), 8), qPrintable(where));
        // Each whole row ends in its line, h pixels after the previous one.
        const QList<int> lines = linesDown(sheet, 30, top);
        const int whole = wholeOnPage.at(page);
        QVERIFY2(lines.size() >= whole, qPrintable(where));
        for (int i = 0; i < whole; ++i)
            QCOMPARE(lines.at(i), top + (i + 1) * h - 1);
        // The rows are the right ones: their colours alternate from the
        // page's first row on.
        for (int i = 0; i < whole; ++i) {
            const QColor fill = sheet.pixelColor(30, top + i * h + h / 2);
            QVERIFY2(near(fill, rowColour(firstRows.at(page) + i)),
                     qPrintable(where + QStringLiteral(" row %1").arg(i)));
        }
        // Below the last whole row: the cut start of the next page's first
        // row, or blank paper after the last row.
        const int after = top + whole * h;
        if (after < sheet.height()) {
            const QColor below = sheet.pixelColor(30, after);
            const bool last = page == pages.sheets.size() - 1;
            QVERIFY2(near(below, last ? PaperColour : rowColour(firstRows.at(page) + whole)),
                     qPrintable(where + QStringLiteral(" below the rows")));
        }
    }
}

void tst_GridPrint::columnPages_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("pageWidth");
    // Per column page, where the columns' right lines are on the paper.
    QTest::addColumn<QList<QList<int>>>("expectedLines");
    const QList<int> five = { 60, 70, 80, 90, 100 };
    const struct
    {
        const char *name;
        QList<int> widths;
        int pageWidth;
        QList<QList<int>> lines;
    } rows[] = {
        { "columns fit the paper", { 60, 70 }, 200, { { 59, 129 } } },
        { "three column pages", five, 180, { { 59, 129 }, { 79, 169 }, { 99 } } },
        { "a column exactly fills the page", five, 130, { { 59, 129 }, { 79 }, { 89 }, { 99 } } },
        { "one pixel more for the column", five, 129, { { 59 }, { 69 }, { 79 }, { 89 }, { 99 } } },
        // A column wider than the paper is printed cut once and left behind.
        { "a column wider than the paper", { 50, 300, 40 }, 120, { { 49 }, {}, { 39 } } },
        { "the last column wider than the paper", { 50, 300 }, 120, { { 49 }, {} } },
    };
    QTest::addColumn<bool>("corner");
    for (const auto &row : rows) {
        QTest::newRow(row.name) << row.widths << row.pageWidth << row.lines << false;
        // The header's corner and the row headers' buttons are the screen's:
        // the paper is the same without them.
        QTest::addRow("%s, corner and row buttons", row.name) << row.widths << row.pageWidth << row.lines << true;
    }
}

void tst_GridPrint::columnPages()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, pageWidth);
    QFETCH(QList<QList<int>>, expectedLines);
    QFETCH(bool, corner);
    // Columns wider than the paper go on across further pages; each page
    // starts with a column whole, at the offset its header recorded, and the
    // rows below are cut at the same places as the header.
    PrintedTable t(3, widths);
    if (corner) {
        t.view->tableOptions()->setColumnsQuickCustomization(true);
        t.view->tableOptions()->setRowsQuickSelection(true);
    }
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    QCOMPARE(t.layout()->getRowHeaderIndent() > 0, corner);
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    ImagePages pages(QSize(pageWidth, T + 5 * h));
    t.layout()->print(pages);
    QCOMPARE(pages.sheets.size(), expectedLines.size());
    for (int page = 0; page < pages.sheets.size(); ++page) {
        const QImage &sheet = pages.sheets.at(page);
        savePage(sheet, QStringLiteral("tst_gridprint_columns_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))).arg(page));
        // Every column page has the header and the same three rows.
        QCOMPARE(linesDown(sheet, 5, T), QList<int>({ T + h - 1, T + 2 * h - 1, T + 3 * h - 1 }));
        QCOMPARE(linesAcross(sheet, T + h / 2), expectedLines.at(page));
        // The header stands above the same columns: it is painted up to the
        // page's edge wherever a column was cut there.
        QVERIFY(!near(sheet.pixelColor(2, T / 2), PaperColour, 8));
        // The rows start at the page's edge too.
        QVERIFY(near(sheet.pixelColor(1, T + h / 2), rowColour(0)));
    }
}

void tst_GridPrint::rowAndColumnPagesInOrder()
{
    // Each row page is printed on every column page before the next row
    // page begins; only the first row page's column pages have the header.
    PrintedTable t(12, { 60, 70, 80, 90, 100 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    ImagePages pages(QSize(180, T + 8 * h));
    t.layout()->print(pages);
    // Rows 0-7 below the header, then rows 8-11: two row pages of three
    // column pages.
    QCOMPARE(pages.sheets.size(), 6);
    const QList<QList<int>> across = { { 59, 129 }, { 79, 169 }, { 99 } };
    for (int page = 0; page < 6; ++page) {
        const QImage &sheet = pages.sheets.at(page);
        const bool firstRowPage = page < 3;
        const int top = firstRowPage ? T : 0;
        const int rowCount = firstRowPage ? 8 : 4;
        QList<int> expected;
        for (int i = 1; i <= rowCount; ++i)
            expected.append(top + i * h - 1);
        QCOMPARE(linesDown(sheet, 5, top), expected);
        QCOMPARE(linesAcross(sheet, top + h / 2), across.at(page % 3));
        const QColor first = sheet.pixelColor(5, top + h / 2);
        QVERIFY(near(first, rowColour(firstRowPage ? 0 : 8)));
        if (!firstRowPage)
            QVERIFY(near(sheet.pixelColor(5, 1), rowColour(8)));
    }
}

void tst_GridPrint::footerSummary_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("room");   // pixels left below the rows on the last page
    QTest::addColumn<bool>("shown"); // whether the summary's area is shown
    QTest::addColumn<int>("columnPages");
    QTest::newRow("room below the rows") << 3 << 3 * 10 << true << 1;
    QTest::newRow("exactly the summary's room") << 6 << SummaryHeight << true << 1;
    QTest::newRow("one pixel short") << 6 << SummaryHeight - 1 << true << 1;
    QTest::newRow("no room") << 6 << 0 << true << 1;
    QTest::newRow("no room, three column pages") << 6 << 0 << true << 3;
    QTest::newRow("summary hidden") << 6 << 0 << false << 1;
}

void tst_GridPrint::footerSummary()
{
    QFETCH(int, rows);
    QFETCH(int, room);
    QFETCH(bool, shown);
    QFETCH(int, columnPages);
    // The footer summary follows the last rows when it has room there, and
    // otherwise stands alone at the top of a page after them, on every
    // column page; a hidden one prints nothing.
    const QList<int> widths = columnPages == 1 ? QList<int>{ 60, 70 } : QList<int>{ 60, 70, 80, 90, 100 };
    PrintedTable t(6, widths, new SummaryGrid);
    t.model->setRowCount(rows);
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    QVERIFY(dynamic_cast<SummaryPanel *>(t.layout()->summaryPanel()));
    if (!shown)
        t.layout()->bottomRowsArea()->setVisibility(false);
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    const int pageWidth = columnPages == 1 ? 200 : 180;
    ImagePages pages(QSize(pageWidth, T + rows * h + room));
    t.layout()->print(pages);
    const bool below = shown && room >= SummaryHeight;
    const bool ownPage = shown && !below;
    QCOMPARE(pages.sheets.size(), columnPages * (ownPage ? 2 : 1));
    for (int page = 0; page < pages.sheets.size(); ++page) {
        const QImage &sheet = pages.sheets.at(page);
        savePage(sheet, QStringLiteral("tst_gridprint_summary_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))).arg(page));
        const bool rowsPage = page < columnPages;
        const int summaryTop = rowsPage ? T + rows * h : 0;
        const bool expected = rowsPage ? below : ownPage;
        const QString where = QStringLiteral("page %1").arg(page);
        if (rowsPage)
            QVERIFY2(near(sheet.pixelColor(5, T + (rows - 1) * h + h / 2), rowColour(rows - 1)), qPrintable(where));
        if (summaryTop + 2 < sheet.height()) {
            const QColor at = sheet.pixelColor(5, summaryTop + 2);
            QVERIFY2(near(at, SummaryColour) == expected, qPrintable(where));
        }
        if (expected) {
            QVERIFY2(near(sheet.pixelColor(5, summaryTop + SummaryHeight - 1), SummaryColour), qPrintable(where));
            // Alone on its page: nothing after it.
            if (!rowsPage && summaryTop + SummaryHeight + 2 < sheet.height())
                QVERIFY2(near(sheet.pixelColor(5, summaryTop + SummaryHeight + 2), PaperColour), qPrintable(where));
        }
    }
}

void tst_GridPrint::bandedColumnPages_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<QList<QList<int>>>("expectedLines");
    QTest::addColumn<bool>("corners");
    const struct
    {
        const char *name;
        int pageWidth;
        QList<QList<int>> lines;
    } rows[] = {
        { "bands fit the paper", 400, { { 99, 199, 299, 399 } } },
        { "a band's column cut", 250, { { 99, 199 }, { 99, 199 } } },
        { "bands across page edges", 150, { { 99 }, { 99 }, { 99 }, { 99 } } },
        { "a column wider than the paper", 80, { {}, {}, {}, {} } },
    };
    for (const auto &row : rows) {
        QTest::newRow(row.name) << row.pageWidth << row.lines << false;
        // Paper has no corners: the same pages with them on.
        QTest::addRow("%s, corners", row.name) << row.pageWidth << row.lines << true;
    }
}

void tst_GridPrint::bandedColumnPages()
{
    QFETCH(int, pageWidth);
    QFETCH(QList<QList<int>>, expectedLines);
    QFETCH(bool, corners);
    // Columns under bands "Left" (A, B) and "Right", which holds "Inner" (C)
    // and "Side" (D), each 100 wide. The column pages are cut before the
    // first column that would be cut; the bands above are printed on every
    // page that shows some of their columns.
    PrintedTable t(3, { 100, 100, 100, 100 }, nullptr, Grid::BandedTableView);
    auto *view = qobject_cast<GridBandedTableView *>(t.view);
    QVERIFY(view);
    // The bands' corner too, as the fixture does for the columns' corner.
    view->bandedOptions()->setBandsQuickCustomization(corners);
    view->tableOptions()->setColumnsQuickCustomization(corners);
    view->beginUpdate();
    GridTableBand *right = view->addBand(QStringLiteral("Right"));
    view->addBand(QStringLiteral("Inner"))->setBandIndex(view->getBandIndex(right));
    view->addBand(QStringLiteral("Side"))->setBandIndex(view->getBandIndex(right));
    qobject_cast<GridBandedTableColumn *>(view->getColumn(2))->setBandIndex(2);
    qobject_cast<GridBandedTableColumn *>(view->getColumn(3))->setBandIndex(3);
    view->endUpdate();
    for (int c = 0; c < 4; ++c)
        view->getColumn(c)->setWidth(100);
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    t.layout()->updateLayout();
    QApplication::processEvents();
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    QVERIFY(T > h); // band rows above the column row
    QCOMPARE(t.layout()->getRowHeaderIndent() > 0, corners);
    ImagePages pages(QSize(pageWidth, T + 4 * h));
    t.layout()->print(pages);
    QCOMPARE(pages.sheets.size(), expectedLines.size());
    for (int page = 0; page < pages.sheets.size(); ++page) {
        const QImage &sheet = pages.sheets.at(page);
        savePage(sheet, QStringLiteral("tst_gridprint_banded_%1%2_%3").arg(pageWidth).arg(corners ? "_corners" : "").arg(page));
        const QString where = QStringLiteral("page %1").arg(page);
        QCOMPARE(linesDown(sheet, 5, T), QList<int>({ T + h - 1, T + 2 * h - 1, T + 3 * h - 1 }));
        QCOMPARE(linesAcross(sheet, T + h / 2), expectedLines.at(page));
        // Band and column headers over the whole printed width.
        for (int x : { 2, std::min(pageWidth, 100) - 3 }) {
            QVERIFY2(!near(sheet.pixelColor(x, 2), PaperColour, 8), qPrintable(where));
            QVERIFY2(!near(sheet.pixelColor(x, T - 3), PaperColour, 8), qPrintable(where));
        }
        QVERIFY2(near(sheet.pixelColor(1, T + h / 2), rowColour(0)), qPrintable(where));
    }
}

void tst_GridPrint::verticalPages_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<QList<QList<int>>>("fieldLines"); // per column page, down the paper
    QTest::newRow("fields fit the paper") << 180 << QList<QList<int>>{ { 19, 39, 59, 79, 99 } };
    QTest::newRow("fields on two column pages") << 70 << QList<QList<int>>{ { 19, 39, 59 }, { 19, 39 } };
}

void tst_GridPrint::verticalPages()
{
    QFETCH(int, pageHeight);
    QFETCH(QList<QList<int>>, fieldLines);
    // Turned by 90 degrees, the records go across the pages with the header
    // at the left of the first page, and the fields go down: the column
    // pages are cut along y.
    PrintedTable t(12, { 60, 70, 80, 90, 100 }, nullptr, Grid::TableViewVertical);
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    const int w = t.rowHeight();
    const int V = t.layout()->getViewWidth();
    QVERIFY(w > 4);
    QVERIFY(V > 4);
    const int pageWidth = V + 4 * w + w / 2;
    ImagePages pages(QSize(pageWidth, pageHeight));
    t.layout()->print(pages);

    QList<int> firstRecords;
    QList<int> wholeOnPage;
    for (int record = 0, page = 0; record < 12; ++page) {
        const int whole = std::min((pageWidth - (page == 0 ? V : 0)) / w, 12 - record);
        firstRecords.append(record);
        wholeOnPage.append(whole);
        record += whole;
    }
    const qsizetype columnPages = fieldLines.size();
    QCOMPARE(pages.sheets.size(), firstRecords.size() * columnPages);
    for (int page = 0; page < pages.sheets.size(); ++page) {
        const QImage &sheet = pages.sheets.at(page);
        savePage(sheet, QStringLiteral("tst_gridprint_vertical_%1_%2").arg(pageHeight).arg(page));
        const int rowPage = page / int(columnPages);
        const int left = rowPage == 0 ? V : 0;
        const QString where = QStringLiteral("page %1").arg(page);
        QList<int> expected;
        for (int i = 1; i <= wholeOnPage.at(rowPage); ++i)
            expected.append(left + i * w - 1);
        QCOMPARE(linesAcross(sheet, 5).mid(0, expected.size()), expected);
        QCOMPARE(linesDown(sheet, left + 5, 0), fieldLines.at(page % columnPages));
        QVERIFY2(near(sheet.pixelColor(left + w / 2, 5), rowColour(firstRecords.at(rowPage))), qPrintable(where));
        // The header (the fields' captions) on the first row page only.
        const QColor corner = sheet.pixelColor(V / 2, 5);
        if (rowPage == 0)
            QVERIFY2(!near(corner, PaperColour, 8), qPrintable(where));
    }
}

void tst_GridPrint::pdfPageCount()
{
    // Printed through a PDF printer: a page per row page and column page,
    // at 96 pixels to the inch.
    PrintedTable t(30, { 60, 70, 80, 90, 100 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridprint.pdf");
    std::unique_ptr<QPrinter> printer = pdfPrinter(file, QSize(180, 240));
    t.view->print(printer.get());
    QCOMPARE(printer->resolution(), 96);
    QCOMPARE(printer->pageRect(QPrinter::DevicePixel).toRect().size(), QSize(180, 240));
    printer.reset();

    const int h = t.rowHeight();
    const int T = t.headerHeight();
    const int rowPages = rowPageCount(30, 240, T, h);
    QVERIFY(rowPages > 1);
    const qsizetype sheets = countPdfPages(file);
    QCOMPARE(sheets, qsizetype(rowPages * 3));
}

void tst_GridPrint::scrollPositionKept()
{
    // Printing starts at the first row and column whatever is on screen, and
    // the screen is where it was afterwards.
    PrintedTable t(60, { 60, 70, 80, 90, 100 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    t.grid->horizontalScrollBar()->setValue(45);
    t.grid->verticalScrollBar()->setValue(7);
    QApplication::processEvents();
    const int x = t.layout()->scrollX();
    const int y = t.layout()->scrollY();
    QVERIFY(x != 0 || y != 0);
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    ImagePages pages(QSize(500, T + 4 * h));
    t.layout()->print(pages);
    QVERIFY(!pages.sheets.isEmpty());
    QCOMPARE(linesAcross(pages.sheets.first(), T + h / 2), QList<int>({ 59, 129, 209, 299, 399 }));
    QVERIFY(near(pages.sheets.first().pixelColor(5, T + h / 2), rowColour(0)));
    QCOMPARE(t.layout()->scrollX(), x);
    QCOMPARE(t.layout()->scrollY(), y);
    QCOMPARE(t.grid->horizontalScrollBar()->value(), 45);
    QCOMPARE(t.grid->verticalScrollBar()->value(), 7);
}

void tst_GridPrint::emptyView()
{
    // Without rows nothing is printed: one blank page.
    PrintedTable t(0, { 60, 70 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    ImagePages pages(QSize(200, 200));
    t.layout()->print(pages);
    QCOMPARE(pages.sheets.size(), 1);
    const QImage &sheet = pages.sheets.first();
    for (int y = 0; y < sheet.height(); y += 7) {
        for (int x = 0; x < sheet.width(); x += 7)
            QVERIFY(near(sheet.pixelColor(x, y), PaperColour, 0));
    }
}

void tst_GridPrint::printPreviewShowsPages()
{
    // The preview runs modally; it asks the view for its pages before it
    // is shown. Closed from a timer, it returns.
    PrintedTable t(40, { 60, 70 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    int previewPages = -1;
    bool closed = false;
    QTimer::singleShot(0, this, [&]() {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<QPrintPreviewDialog *>(w); d && d->isVisible())
                    dialog = d;
            }
        }
        if (!dialog)
            return;
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
            previewPages = preview->pageCount();
        closed = true;
        dialog->reject();
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, this, []() {
        // Never leave a modal loop behind, whatever the check found.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    fallback.start(5000);
    t.view->printPreview();
    QVERIFY(closed);
    QVERIFY2(previewPages >= 1, qPrintable(QString::number(previewPages)));
}

namespace
{
QPrintPreviewDialog *openPreview()
{
    if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()))
        return dialog;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

void tst_GridPrint::changedWhilePreviewOpen_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("rowsAfter"); // -1: the grid is gone
    QTest::newRow("model deleted") << 0 << 0;
    QTest::newRow("model reset") << 1 << 150;
    QTest::newRow("rows removed") << 2 << 10;
    QTest::newRow("grid deleted") << 3 << -1;
}

void tst_GridPrint::changedWhilePreviewOpen()
{
    QFETCH(int, change);
    QFETCH(int, rowsAfter);
    // The preview runs its own event loop, in which the host may change or
    // delete what it shows; the pages it asks for next show what is left.
    PrintedTable t(150, { 60, 70 });
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    int before = -1;
    int after = -1;
    bool ran = false;
    QTimer::singleShot(0, this, [&]() {
        QPrintPreviewDialog *dialog = openPreview();
        auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        if (!preview)
            return;
        before = preview->pageCount();
        switch (change) {
        case 0:
            t.model.reset();
            break;
        case 1:
            static_cast<ResettableModel *>(t.model.get())->reload();
            break;
        case 2:
            t.model->removeRows(10, 140);
            break;
        default:
            t.grid.reset();
            break;
        }
        preview->updatePreview();
        after = preview->pageCount();
        ran = true;
        dialog->reject();
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, this, []() {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    fallback.start(5000);
    t.view->printPreview();
    QVERIFY(ran);
    QVERIFY2(before > 1, qPrintable(QString::number(before)));
    if (rowsAfter < 0) {
        // Nobody answers the preview's request any more: it keeps the pages
        // it had.
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(t.view->modelController()->getGridRowCount(), rowsAfter);
    QCOMPARE(after, rowsAfter == 150 ? before : 1);
}

void tst_GridPrint::modelChangedWhilePrinting_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("model reset") << 1;
    QTest::newRow("rows removed") << 2;
    QTest::newRow("cell text changed") << 3;
    QTest::newRow("rows inserted") << 4;
}

void tst_GridPrint::modelChangedWhilePrinting()
{
    QFETCH(int, change);
    // A receiver reached while the cells are printed changes the model.
    // Printing survives: a change of the data waits for the print to end,
    // one of the rows ends the print with the page it happened on; the view
    // then shows the model as it now is.
    PrintedTable t(30, { 60, 70 });
    for (int r = 0; r < 30; ++r)
        t.model->setItem(r, 0, new QStandardItem(QStringLiteral("row %1").arg(r)));
    QVERIFY(QTest::qWaitForWindowExposed(t.grid.get()));
    const int h = t.rowHeight();
    const int T = t.headerHeight();
    int calls = 0;
    connect(t.view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *) {
        if (++calls != 5)
            return;
        switch (change) {
        case 1:
            static_cast<ResettableModel *>(t.model.get())->reload();
            break;
        case 4:
            t.model->insertRows(3, 10);
            break;
        case 2:
            t.model->removeRows(0, 10);
            break;
        default:
            t.model->item(0, 0)->setText(QStringLiteral("changed"));
            break;
        }
    });
    // Pages of whole points, a little over four rows below the header.
    const int pageHeight = (T + 4 * h + 3) / 4 * 4;
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridprint_changed.pdf");
    std::unique_ptr<QPrinter> printer = pdfPrinter(file, QSize(200, pageHeight));
    t.view->print(printer.get());
    printer.reset();
    QVERIFY2(calls >= 5, "the cells' text was not asked for while printing");
    const int unchanged = rowPageCount(30, pageHeight, T, h);
    QVERIFY(unchanged > 3);
    const qsizetype sheets = countPdfPages(file);
    if (change == 3)
        QCOMPARE(sheets, qsizetype(unchanged));
    else
        QVERIFY2(sheets >= 1 && sheets <= 2, qPrintable(QString::number(sheets)));

    QApplication::processEvents();
    const int expectedRows = change == 2 ? 20 : change == 4 ? 40 : 30;
    QCOMPARE(t.view->modelController()->getGridRowCount(), expectedRows);
    if (change == 3)
        QCOMPARE(t.view->modelController()->getGridRow(0).modelIndex().data().toString(), QStringLiteral("changed"));
    // The view paints and prints as before.
    QVERIFY(!t.grid->grab().isNull());
    disconnect(t.view, &GridViewBase::editorValueToText, this, nullptr);
    ImagePages again(QSize(200, pageHeight));
    t.layout()->print(again);
    QCOMPARE(again.sheets.size(), rowPageCount(expectedRows, pageHeight, T, h));
    savePage(again.sheets.first(), QStringLiteral("tst_gridprint_text_%1").arg(change));
}

void tst_GridPrint::modelLostWhilePrinting_data()
{
    addModelLossRows();
}

void tst_GridPrint::modelLostWhilePrinting()
{
    QFETCH(ModelLoss, loss);
    // A receiver reached while a cell prints its text takes away the column
    // that cell belongs to, the repository asking included. The print ends
    // cleanly with what it has; the view then shows and prints what is left.
    std::unique_ptr<VariantTableModel> model = textTable(30, 3);
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(model.get());
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QPointer<GridEditorRepository> last = qobject_cast<GridColumn *>(view->getColumn(2))->editorRepository();
    QVERIFY(last);
    int asked = 0;
    int left = -1;
    connect(view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *args) {
        if (args->repository() != last || ++asked != 2)
            return;
        left = loseModel(model, loss);
    });
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridprint_lost.pdf");
    std::unique_ptr<QPrinter> printer = pdfPrinter(file, QSize(300, 200));
    view->print(printer.get());
    printer.reset();
    QVERIFY(asked >= 2);
    QVERIFY(left >= 0);
    QVERIFY(countPdfPages(file) >= 1);

    QApplication::processEvents();
    QVERIFY(!last);
    QCOMPARE(view->getColumnCount(), left);
    QCOMPARE(view->modelController()->getGridRowCount(), left > 0 ? 30 : 0);
    QVERIFY(!grid.grab().isNull());
    disconnect(view, &GridViewBase::editorValueToText, this, nullptr);
    QList<QString> printed;
    connect(view, &GridViewBase::editorValueToText, this,
            [&](EditorValueToTextEventArgs *args) { printed.append(args->value().toString()); });
    ImagePages again(QSize(300, 200));
    view->layout()->print(again);
    QVERIFY(!again.sheets.isEmpty());
    if (left > 0) {
        QVERIFY(printed.contains(QStringLiteral("r29c0")));
        QVERIFY(!printed.contains(QStringLiteral("r0c1")));
    }
}

QTEST_MAIN(tst_GridPrint)
#include "tst_gridprint.moc"
