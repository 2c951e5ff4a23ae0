// SPDX-License-Identifier: MIT
// The standard widgets and the suite's title bar, ribbon, dock title and
// grid header painted from the gallery fixture document, at two scales and
// in both directions. Set KXSTYLE_SHOTS to a folder to keep the pictures.
#include "kxstylefixture.h"
#include "standardsheet.h"

#include <grid.h>
#include <gridtableview.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <styleoption.h>

#include <stylesample.h>
#include <suitesheet.h>

#include <QtCore/qdir.h>
#include <QtCore/qscopeguard.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>

#include <memory>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;

using namespace kxfixture;

QString fixturePath()
{
    return QStringLiteral(KXSTYLE_FIXTURES "/gallery.design");
}

// The colours the fixture paints with.
const QColor accent(0x2a, 0x6f, 0xdb);
const QColor face(0xf4, 0xf6, 0xf9);
const QColor titleFace(0xdf, 0xe7, 0xf3);

void setStyleDeep(QWidget *root, QStyle *style)
{
    root->setStyle(style);
    for (QWidget *child : root->findChildren<QWidget *>())
        child->setStyle(style);
}

bool near(QRgb a, const QColor &b, int tolerance = 6)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// How many pixels of the area are near the colour.
int countNear(const QImage &image, const QRect &area, const QColor &color)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), color) ? 1 : 0;
    }
    return n;
}

// The suite's parts: a window title bar and grid header sections painted
// as their widgets ask the style, under a ribbon bar and a grid.
class SuiteStrip : public QWidget
{
public:
    // Sizes in design units; the strip grows with the style's scale.
    explicit SuiteStrip(qreal scale)
        : titleHeight(qRound(30 * scale)), headerTop(qRound(40 * scale)), headerHeight(qRound(24 * scale)),
          sectionWidth(qRound(100 * scale))
    {
        setFixedHeight(headerTop + headerHeight);
    }
    const int titleHeight;
    const int headerTop;
    const int headerHeight;
    const int sectionWidth;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        StyleOptionWindowTitleBar title;
        title.initFrom(this);
        title.rect = QRect(0, 0, width(), titleHeight);
        title.titleBarRect = QRectF(title.rect);
        title.windowSize = QSizeF(size());
        title.subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton
                            | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarLabel;
        title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        title.text = QStringLiteral("Title bar");
        title.state |= QStyle::State_Active;
        style()->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, this);
        for (int i = 0; i < 3; ++i) {
            GridHeaderStyleOption header;
            header.initFrom(this);
            header.rect = QRect(i * sectionWidth, headerTop, sectionWidth, headerHeight);
            if (layoutDirection() == Qt::RightToLeft)
                header.rect.moveRight(width() - 1 - i * sectionWidth);
            header.text = QStringLiteral("Column %1").arg(i + 1);
            header.font = font();
            header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            header.section = i;
            header.position = i == 0 ? QStyleOptionHeader::Beginning
                                     : (i == 2 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle);
            header.subControls = QStyle::SC_All;
            style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &header,
                                        &painter, this);
        }
    }
};

std::unique_ptr<QWidget> makeSuite(qreal scale)
{
    auto sheet = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(sheet.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new SuiteStrip(scale);
    strip->setObjectName(QStringLiteral("strip"));
    layout->addWidget(strip);
    auto *ribbon = SuiteSheet::makeRibbon();
    layout->addWidget(ribbon);
    auto *grid = new Grid;
    grid->setViewType(Grid::TableView);
    auto *model = new QStandardItemModel(3, 3, grid);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    }
    qobject_cast<GridTableView *>(grid->rootView())->setModel(model);
    grid->setMinimumHeight(140);
    layout->addWidget(grid);
    sheet->resize(qRound(640 * scale), qRound(420 * scale));
    return sheet;
}

} // namespace

class tst_KXStyleGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sheets_data();
    void sheets();
    void checkBoxMirrored();
    void mirroredRects_data();
    void mirroredRects();
    void sliderFillsFromMinimum_data();
    void sliderFillsFromMinimum();

private:
    std::unique_ptr<FixtureStyle> m_style;
};

void tst_KXStyleGallery::initTestCase()
{
    m_style = std::make_unique<FixtureStyle>();
    QVERIFY2(m_style->loadDesign(fixturePath()), qPrintable(m_style->errorString()));
}

void tst_KXStyleGallery::sheets_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("rightToLeft");
    for (const qreal scale : { 1.0, 2.0 }) {
        for (const bool rtl : { false, true }) {
            const QByteArray tag = "scale " + QByteArray::number(scale) + (rtl ? " rtl" : " ltr");
            QTest::newRow(tag.constData()) << scale << rtl;
        }
    }
}

void tst_KXStyleGallery::sheets()
{
    QFETCH(qreal, scale);
    QFETCH(bool, rightToLeft);
    m_style->setScaleFactor(scale);
    // The application font follows the design at the style's scale, as
    // when the style is the application's.
    const QFont appFont = QApplication::font();
    m_style->polish(qApp);
    const auto restore = qScopeGuard([&] {
        m_style->unpolish(qApp);
        QApplication::setFont(appFont);
    });
    const QString stem = QStringLiteral("kxstyle-%1-%2").arg(scale).arg(rightToLeft ? "rtl" : "ltr");

    const auto standard = StandardSheet::make();
    standard->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setStyleDeep(standard.get(), m_style.get());
    standard->resize(standard->sizeHint().expandedTo(QSize(760, 560)));
    const QImage sheet = renderWidget(standard.get());
    keep(sheet, stem + QStringLiteral("-standard"));

    const auto suite = makeSuite(scale);
    suite->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setStyleDeep(suite.get(), m_style.get());
    const QImage suiteImage = renderWidget(suite.get());
    keep(suiteImage, stem + QStringLiteral("-suite"));

    // The status bar is the fixture's accent all along.
    auto *status = standard->statusBar();
    const QRect statusRect(status->mapTo(standard.get(), QPoint(0, 0)), status->size());
    QVERIFY(countNear(sheet, statusRect.adjusted(0, 2, 0, -2), accent) > statusRect.width());
    // The title bar carries the fixture's face over its width.
    const auto *strip = static_cast<SuiteStrip *>(suite->findChild<QWidget *>(QStringLiteral("strip")));
    QVERIFY(countNear(suiteImage, QRect(0, 0, suiteImage.width(), strip->titleHeight), titleFace)
            > suiteImage.width() * strip->titleHeight / 2);
}

// Right to left, the check box's indicator belongs on the right: the
// component is laid out as drawn, only its text alignment turns.
void tst_KXStyleGallery::checkBoxMirrored()
{
    m_style->setScaleFactor(1.0);
    QCheckBox box(QStringLiteral("Checked"));
    box.setChecked(true);
    box.setStyle(m_style.get());
    box.setLayoutDirection(Qt::RightToLeft);
    box.resize(120, 20);
    const QImage image = renderWidget(&box);
    keep(image, QStringLiteral("kxstyle-checkbox-rtl"));
    const int h = image.height();
    const int left = countNear(image, QRect(0, 0, 30, h), accent);
    const int right = countNear(image, QRect(image.width() - 30, 0, 30, h), accent);
    QVERIFY(right > 50 && left == 0);
}

// A part right to left is the left-to-right part mirrored within the
// option's rectangle, as visualRect() gives it. The rectangle does not start
// at the origin, so mirroring about the wrong axis shows.
void tst_KXStyleGallery::mirroredRects_data()
{
    QTest::addColumn<int>("kind"); // -1: sub-element, else the complex control
    QTest::addColumn<int>("part");
    QTest::addRow("check box indicator") << -1 << int(QStyle::SE_CheckBoxIndicator);
    QTest::addRow("check box contents") << -1 << int(QStyle::SE_CheckBoxContents);
    QTest::addRow("radio button indicator") << -1 << int(QStyle::SE_RadioButtonIndicator);
    QTest::addRow("combo box arrow") << int(QStyle::CC_ComboBox) << int(QStyle::SC_ComboBoxArrow);
    QTest::addRow("combo box edit field") << int(QStyle::CC_ComboBox) << int(QStyle::SC_ComboBoxEditField);
    QTest::addRow("slider handle") << int(QStyle::CC_Slider) << int(QStyle::SC_SliderHandle);
    QTest::addRow("scroll bar slider") << int(QStyle::CC_ScrollBar) << int(QStyle::SC_ScrollBarSlider);
    QTest::addRow("scroll bar add line") << int(QStyle::CC_ScrollBar) << int(QStyle::SC_ScrollBarAddLine);
}

void tst_KXStyleGallery::mirroredRects()
{
    QFETCH(int, kind);
    QFETCH(int, part);
    m_style->setScaleFactor(1.0);
    const QRect area(10, 5, 160, 24);
    QCheckBox check(QStringLiteral("Check"));
    QRadioButton radio(QStringLiteral("Radio"));
    QComboBox combo;
    QSlider slider(Qt::Horizontal);
    QScrollBar bar(Qt::Horizontal);
    for (QWidget *w : std::initializer_list<QWidget *>{&check, &radio, &combo, &slider, &bar})
        w->setStyle(m_style.get());

    const auto rectFor = [&](Qt::LayoutDirection direction) {
        if (kind < 0) {
            QStyleOptionButton opt;
            QWidget *w = part == QStyle::SE_RadioButtonIndicator ? static_cast<QWidget *>(&radio) : &check;
            opt.initFrom(w);
            opt.text = QStringLiteral("Check");
            opt.rect = area;
            opt.direction = direction;
            return m_style->subElementRect(QStyle::SubElement(part), &opt, w);
        }
        if (kind == QStyle::CC_ComboBox) {
            QStyleOptionComboBox opt;
            opt.initFrom(&combo);
            opt.subControls = QStyle::SC_All;
            opt.rect = area;
            opt.direction = direction;
            return m_style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SubControl(part), &combo);
        }
        QStyleOptionSlider opt;
        QWidget *w = kind == QStyle::CC_Slider ? static_cast<QWidget *>(&slider) : &bar;
        opt.initFrom(w);
        opt.orientation = Qt::Horizontal;
        opt.state |= QStyle::State_Horizontal;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.pageStep = 20;
        opt.sliderPosition = opt.sliderValue = 20;
        opt.subControls = QStyle::SC_All;
        opt.rect = area;
        opt.direction = direction;
        return m_style->subControlRect(QStyle::ComplexControl(kind), &opt, QStyle::SubControl(part), w);
    };
    const QRect ltr = rectFor(Qt::LeftToRight);
    const QRect rtl = rectFor(Qt::RightToLeft);
    QVERIFY(ltr.isValid());
    // Sub-controls reach one unit past their element on every side.
    QVERIFY(area.adjusted(-1, -1, 1, 1).contains(ltr));
    const QRect mirrored = QStyle::visualRect(Qt::RightToLeft, area, ltr);
    // Only a part off the middle tells a mirrored rectangle from another.
    QVERIFY2(mirrored != ltr, "the part sits in the middle");
    QCOMPARE(rtl, mirrored);
}

// A slider's filled part runs from its minimum, which lies on the right
// right to left (QSlider says so by upsideDown).
void tst_KXStyleGallery::sliderFillsFromMinimum_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addRow("ltr") << false;
    QTest::addRow("rtl") << true;
}

void tst_KXStyleGallery::sliderFillsFromMinimum()
{
    QFETCH(bool, rightToLeft);
    m_style->setScaleFactor(1.0);
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(75);
    slider.setStyle(m_style.get());
    slider.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    slider.resize(200, 20);
    const QImage image = renderWidget(&slider);
    keep(image, QStringLiteral("kxstyle-slider-%1").arg(rightToLeft ? "rtl" : "ltr"));
    const int h = image.height();
    // The fifth of the groove at the minimum is filled, the one at the
    // maximum is not.
    const QRect leftFifth(0, 0, 40, h);
    const QRect rightFifth(image.width() - 40, 0, 40, h);
    const int atMinimum = countNear(image, rightToLeft ? rightFifth : leftFifth, accent);
    const int atMaximum = countNear(image, rightToLeft ? leftFifth : rightFifth, accent);
    QVERIFY2(atMinimum > 40, qPrintable(QString::number(atMinimum)));
    QCOMPARE(atMaximum, 0);
}

QTEST_MAIN(tst_KXStyleGallery)
#include "tst_kxstylegallery.moc"
