// SPDX-License-Identifier: MIT
// Icons drawn from design components: which component state each icon mode
// and state shows, theme choice, scaling and clipping, sizes, sharpness at
// fractional and whole device pixel ratios, and icons that outlive their
// set. Set KXSTYLE_SHOTS to a folder to keep the icon sheet.
#include <ZarvelStyle/kxstyleicons.h>

#include <stylesample.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>

namespace
{
using StyleSample::describe;
using StyleSample::keep;
using StyleSample::near;

// One filled rectangle per state; names and colours as given.
QByteArray states(const QList<QPair<QByteArray, QByteArray>> &named)
{
    QByteArray out;
    for (const auto &[name, colour] : named) {
        out += "<State name=\"" + name
            + "\" width=\"16\" height=\"16\"><Children>"
              "<Rect name=\"Face\" tx=\"0\" ty=\"0\" width=\"16\" height=\"16\" constraintLeft=\"true\" "
              "constraintTop=\"true\" constraintRight=\"true\" constraintBottom=\"true\"><Appearance>"
              "<Fill fillType=\"solid\" color=\""
            + colour + "\"/></Appearance></Rect></Children></State>";
    }
    return out;
}

const char themedColour[] = "{7d1c3c4e-0f3b-4c33-9d0e-2a1b1f0c9a11}";

QByteArray document()
{
    const QByteArray anchored = "constraintLeft=\"true\" constraintTop=\"true\" constraintRight=\"true\" "
                                "constraintBottom=\"true\"";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DesignDocument version=\"1.0\"><Themes>"
                     "<Theme name=\"First Look\"/><Theme name=\"Second Look\"/>"
                     "<Color uid=\"";
    xml += themedColour;
    xml += "\" name=\"Ink\"><ColorValue><Fill fillType=\"solid\" color=\"#ffff0000\"/></ColorValue>"
           "<ColorValue><Fill fillType=\"solid\" color=\"#ff00ff00\"/></ColorValue></Color>"
           "</Themes><Resources/><Root><Children><Components><Children>";
    xml += "<Component name=\"Modes\" width=\"16\" height=\"16\"><States>"
        + states({ { "Normal", "#ffff0000" },
                   { "Disabled", "#ff808080" },
                   { "Active", "#ff00ff00" },
                   { "Selected", "#ff0000ff" },
                   { "Checked On", "#ffffff00" } })
        + "</States></Component>";
    xml += "<Component name=\"Unnamed\" width=\"16\" height=\"16\"><States>"
        + states({ { "First", "#ffff00ff" }, { "Second", "#ff00ffff" } }) + "</States></Component>";
    // Left half red, right half blue; the halves keep their width.
    xml += "<Component name=\"Halves\" width=\"16\" height=\"16\"><States><State name=\"Normal\" width=\"16\" "
           "height=\"16\"><Children>"
           "<Rect name=\"Left\" tx=\"0\" ty=\"0\" width=\"8\" height=\"16\" constraintLeft=\"true\" "
           "constraintTop=\"true\" constraintBottom=\"true\" constraintWidth=\"true\"><Appearance><Fill "
           "fillType=\"solid\" color=\"#ffff0000\"/></Appearance></Rect>"
           "<Rect name=\"Right\" tx=\"8\" ty=\"0\" width=\"8\" height=\"16\" constraintRight=\"true\" "
           "constraintTop=\"true\" constraintBottom=\"true\" constraintWidth=\"true\"><Appearance><Fill "
           "fillType=\"solid\" color=\"#ff0000ff\"/></Appearance></Rect>"
           "</Children></State></States></Component>";
    // A blue tile with a red square four units inside each edge.
    xml += "<Component name=\"Framed\" width=\"16\" height=\"16\"><States><State name=\"Normal\" width=\"16\" "
           "height=\"16\"><Children>"
           "<Rect name=\"Inner\" tx=\"4\" ty=\"4\" width=\"8\" height=\"8\" "
        + anchored
        + "><Appearance><Fill fillType=\"solid\" color=\"#ffff0000\"/></Appearance></Rect>"
          "<Rect name=\"Outer\" tx=\"0\" ty=\"0\" width=\"16\" height=\"16\" "
        + anchored
        + "><Appearance><Fill fillType=\"solid\" color=\"#ff0000ff\"/></Appearance></Rect>"
          "</Children></State></States></Component>";
    xml += "<Component name=\"Themed\" width=\"16\" height=\"16\"><States><State name=\"Normal\" width=\"16\" "
           "height=\"16\"><Children><Rect name=\"Face\" tx=\"0\" ty=\"0\" width=\"16\" height=\"16\" "
        + anchored + "><Appearance><Fill fillType=\"solid\" color=\"#ffff0000\" colorLink=\"" + themedColour
        + "\"/></Appearance></Rect></Children></State></States></Component>";
    xml += "</Children></Components></Children></Root></DesignDocument>\n";
    return xml;
}

QImage paintIcon(const QIcon &icon, const QSize &size, QIcon::Mode mode = QIcon::Normal,
                 QIcon::State state = QIcon::Off)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
    painter.end();
    return image;
}

// Pixels neither of the two colours: blends left by a blurred edge.
int strayPixels(const QImage &image, const QColor &a, const QColor &b)
{
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            stray += (near(p, a, 3) || near(p, b, 3)) ? 0 : 1;
        }
    }
    return stray;
}
} // namespace

class tst_KXStyleIcons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void names();
    void stateSelection_data();
    void stateSelection();
    void themeChoice();
    void notResizable();
    void resizableSizes();
    void sharp_data();
    void sharp();
    void outlivesSet();
    void unreadableFile();
    void sheet();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void tst_KXStyleIcons::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("icons.design"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document());
}

void tst_KXStyleIcons::names()
{
    const KXStyleIcons icons(m_file);
    QCOMPARE(icons.iconNames(), (QStringList{ "Modes", "Unnamed", "Halves", "Framed", "Themed" }));
    QVERIFY(!icons.icon(QStringLiteral("Modes")).isNull());
    QVERIFY(icons.icon(QStringLiteral("modes")).isNull());
    QVERIFY(icons.icon(QStringLiteral("Face")).isNull()); // not a component of the container
    QVERIFY(icons.isResizable());
    QCOMPARE(icons.aspectRatioMode(), Qt::KeepAspectRatio);
}

void tst_KXStyleIcons::stateSelection_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");
    const QColor red(Qt::red), grey(0x80, 0x80, 0x80), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
    const QString modes = QStringLiteral("Modes");
    QTest::addRow("normal") << modes << int(QIcon::Normal) << int(QIcon::Off) << red;
    QTest::addRow("disabled") << modes << int(QIcon::Disabled) << int(QIcon::Off) << grey;
    QTest::addRow("active") << modes << int(QIcon::Active) << int(QIcon::Off) << green;
    QTest::addRow("selected") << modes << int(QIcon::Selected) << int(QIcon::Off) << blue;
    // On wins whatever the mode.
    QTest::addRow("normal on") << modes << int(QIcon::Normal) << int(QIcon::On) << yellow;
    QTest::addRow("disabled on") << modes << int(QIcon::Disabled) << int(QIcon::On) << yellow;
    // No state name holds the word: the first state.
    QTest::addRow("unnamed disabled") << QStringLiteral("Unnamed") << int(QIcon::Disabled) << int(QIcon::Off)
                                      << QColor(Qt::magenta);
    QTest::addRow("unnamed on") << QStringLiteral("Unnamed") << int(QIcon::Normal) << int(QIcon::On)
                                << QColor(Qt::magenta);
}

void tst_KXStyleIcons::stateSelection()
{
    QFETCH(QString, component);
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(QColor, expected);
    const KXStyleIcons icons(m_file);
    const QIcon icon = icons.icon(component);
    // Painted twice: the state of one paint must not leak into the next.
    paintIcon(icon, QSize(16, 16), mode == QIcon::Disabled ? QIcon::Active : QIcon::Disabled, QIcon::On);
    const QImage image = paintIcon(icon, QSize(20, 20), QIcon::Mode(mode), QIcon::State(state));
    QVERIFY2(near(image.pixel(10, 10), expected), describe(image.pixel(10, 10)));
    QVERIFY2(near(image.pixel(1, 18), expected), describe(image.pixel(1, 18)));
    const QPixmap pixmap = icon.pixmap(QSize(12, 12), 1.0, QIcon::Mode(mode), QIcon::State(state));
    QCOMPARE(pixmap.size(), QSize(12, 12));
    QVERIFY(near(pixmap.toImage().pixel(6, 6), expected));
}

// The set keeps the theme its last request chose; an empty name means the
// first theme. Icons keep the colours of the theme they were made in.
void tst_KXStyleIcons::themeChoice()
{
    const KXStyleIcons icons(m_file);
    const QIcon second = icons.icon(QStringLiteral("Themed"), QStringLiteral("Second"));
    QVERIFY(near(paintIcon(second, QSize(8, 8)).pixel(4, 4), Qt::green));
    const QIcon again = icons.icon(QStringLiteral("Themed"), QStringLiteral("Look"));
    QVERIFY(near(paintIcon(again, QSize(8, 8)).pixel(4, 4), Qt::red));
    const QIcon byDefault = icons.icon(QStringLiteral("Themed"));
    QVERIFY(near(paintIcon(byDefault, QSize(8, 8)).pixel(4, 4), Qt::red));
    QVERIFY(near(paintIcon(second, QSize(8, 8)).pixel(4, 4), Qt::green));
}

// A non-resizable 16 by 16 icon in a 32 by 16 rectangle is drawn at twice
// its size and cut at the rectangle.
void tst_KXStyleIcons::notResizable()
{
    KXStyleIcons icons(m_file);
    icons.setResizable(false);
    const QIcon icon = icons.icon(QStringLiteral("Halves"));
    icons.setResizable(true); // icons made before keep their setting
    QCOMPARE(icon.actualSize(QSize(32, 16)), QSize(16, 16));
    // The pixmap asks the engine for the whole rectangle (painting through
    // QIcon::paint would first fit the icon's actual size into it).
    const QPixmap pixmap = icon.pixmap(QSize(32, 16), 1.0);
    QCOMPARE(pixmap.size(), QSize(32, 16));
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(4, 6, pixmap);
    painter.end();
    keep(image, QStringLiteral("icons-not-resizable"));
    const struct
    {
        QPoint at;
        QColor colour;
    } probes[]
        = { { { 5, 7 }, Qt::red },     { { 19, 21 }, Qt::red },  { { 20, 7 }, Qt::blue },   { { 35, 21 }, Qt::blue },
            { { 20, 22 }, Qt::white }, { { 3, 10 }, Qt::white }, { { 36, 10 }, Qt::white }, { { 20, 5 }, Qt::white } };
    for (const auto &p : probes)
        QVERIFY2(
            near(image.pixel(p.at), p.colour),
            qPrintable(QStringLiteral("(%1, %2): %3").arg(p.at.x()).arg(p.at.y()).arg(describe(image.pixel(p.at)))));
}

void tst_KXStyleIcons::resizableSizes()
{
    KXStyleIcons icons(m_file);
    const QIcon kept = icons.icon(QStringLiteral("Halves"));
    QCOMPARE(kept.actualSize(QSize(40, 20)), QSize(20, 20));
    icons.setAspectRatioMode(Qt::IgnoreAspectRatio);
    const QIcon ignoring = icons.icon(QStringLiteral("Halves"));
    QCOMPARE(ignoring.actualSize(QSize(40, 20)), QSize(40, 20));
    QCOMPARE(kept.actualSize(QSize(40, 20)), QSize(20, 20));
    // Laid out at the painted size: the fixed-width halves keep 8 units each
    // at their edges and the middle shows nothing.
    const QImage wide = paintIcon(ignoring, QSize(40, 20));
    QVERIFY(near(wide.pixel(2, 10), Qt::red));
    QVERIFY(near(wide.pixel(37, 10), Qt::blue));
    QCOMPARE(qAlpha(wide.pixel(20, 10)), 0);
}

void tst_KXStyleIcons::sharp_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("resizable");
    for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
        for (const bool resizable : { true, false })
            QTest::addRow("%g %s", ratio, resizable ? "resizable" : "scaled") << ratio << resizable;
    }
}

// Drawn at the device resolution, not enlarged afterwards: every edge of
// the tile falls on a pixel boundary and no pixel is a blend.
void tst_KXStyleIcons::sharp()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, resizable);
    KXStyleIcons icons(m_file);
    icons.setResizable(resizable);
    const QIcon icon = icons.icon(QStringLiteral("Framed"));
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
    const QSize device = QSize(16, 16) * ratio;
    QCOMPARE(pixmap.size(), device);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QImage image = pixmap.toImage();
    QCOMPARE(strayPixels(image, Qt::red, Qt::blue), 0);
    // The inner square's edge: four units in for a scaled icon, four device
    // pixels for one laid out at the device size.
    const int inset = resizable ? 4 : qRound(4 * ratio);
    QVERIFY(near(image.pixel(inset - 1, device.height() / 2), Qt::blue));
    QVERIFY(near(image.pixel(inset, device.height() / 2), Qt::red));
}

void tst_KXStyleIcons::outlivesSet()
{
    QIcon icon, copy;
    {
        KXStyleIcons icons(m_file);
        icon = icons.icon(QStringLiteral("Modes"));
        copy = icon;
        copy.detach();
    }
    QVERIFY(near(paintIcon(icon, QSize(10, 10)).pixel(5, 5), Qt::red));
    QVERIFY(near(paintIcon(copy, QSize(10, 10), QIcon::Selected).pixel(5, 5), Qt::blue));
    QVERIFY(near(paintIcon(icon, QSize(10, 10)).pixel(5, 5), Qt::red));
}

void tst_KXStyleIcons::unreadableFile()
{
    const KXStyleIcons missing(m_dir.filePath(QStringLiteral("none.design")));
    QVERIFY(missing.iconNames().isEmpty());
    QVERIFY(missing.icon(QStringLiteral("Modes")).isNull());
    const QString broken = m_dir.filePath(QStringLiteral("broken.design"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document().left(400));
    file.close();
    const KXStyleIcons cut(broken);
    QVERIFY(cut.iconNames().isEmpty());
    QVERIFY(cut.icon(QStringLiteral("Modes")).isNull());
}

// The built-in Microsoft 365 document's caption and part buttons as icons,
// at three device pixel ratios, in both themes: kept to be looked at, and
// nearly every one must leave ink on its tile.
void tst_KXStyleIcons::sheet()
{
    KXStyleIcons icons(QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq"));
    QStringList names;
    for (const QString &n : icons.iconNames()) {
        if (n.startsWith(QLatin1String("Core / ")))
            names.append(n);
    }
    QVERIFY(names.size() >= 30);
    const int cell = 40;
    for (const QString &theme : { QStringLiteral("Light Theme"), QStringLiteral("Dark Theme") }) {
        for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
            QImage sheet(QSize(cell * 8, cell * ((int(names.size()) + 7) / 8)) * ratio, QImage::Format_ARGB32);
            sheet.setDevicePixelRatio(ratio);
            sheet.fill(theme.startsWith(QLatin1Char('L')) ? QColor(0xf5f5f5) : QColor(0x1f1f1f));
            QPainter painter(&sheet);
            // Parts without a surface of their own (a flat button at rest
            // whose label has no room in a tile) may leave a tile empty.
            QStringList blank;
            for (int i = 0; i < names.size(); ++i) {
                const QIcon icon = icons.icon(names[i], theme);
                const QRect at((i % 8) * cell + 4, (i / 8) * cell + 4, cell - 8, cell - 8);
                const QPixmap pixmap = icon.pixmap(at.size(), ratio, QIcon::Active);
                QCOMPARE(pixmap.size(), at.size() * ratio);
                painter.drawPixmap(at.topLeft(), pixmap);
                const QImage drawn = pixmap.toImage();
                bool inked = false;
                for (int y = 0; y < drawn.height() && !inked; ++y) {
                    for (int x = 0; x < drawn.width() && !inked; ++x)
                        inked = qAlpha(drawn.pixel(x, y)) > 0;
                }
                if (!inked)
                    blank.append(names[i]);
            }
            QVERIFY2(blank.size() * 10 <= names.size(), qPrintable(blank.join(QLatin1String(", "))));
            painter.end();
            keep(sheet, QStringLiteral("icons-%1-%2").arg(theme.section(QLatin1Char(' '), 0, 0).toLower()).arg(ratio));
        }
    }
}

QTEST_MAIN(tst_KXStyleIcons)
#include "tst_kxstyleicons.moc"
