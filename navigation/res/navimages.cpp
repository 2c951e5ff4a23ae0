// SPDX-License-Identifier: MIT
// Draws the navigation bar's images into a folder at build time:
//   navimages <folder> <name>,<name>,...
// The list is what the build expects; a name this program does not draw, or
// one it draws that the list lacks, fails the build.
//
// The separator, splitter and both split arrows are tinted by the buttons at
// run time, which recolours only pure white pixels: those four are drawn
// without antialiasing, every pixel either fully transparent or opaque white.

#include <QtCore/qdir.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <cstdio>
#include <functional>
#include <map>

namespace
{
// Draws small icons in memory and saves each as a PNG under its name. painters() maps a name to a
// function that returns the finished image, and main checks the requested list against that table
// before it calls them. Smooth icons go through Canvas, which couples an image with an
// antialiasing painter and is used up by take(); pixel-exact ones are written straight into an
// image from blank(). Pictures that come in an on and an off form share one function with a flag.
const QColor Ink(0x44, 0x44, 0x44);
const QColor Accent(0x2B, 0x7C, 0xD3);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn over
    // it.
    image.fill(Qt::transparent);
    return image;
}

// A triangle of whole pixels: rows of 7, 5, 3 and 1 opaque white pixels below
// an empty first row, pointing down; flipped it points up.
QImage splitArrow(bool up)
{
    QImage image = blank(7, 5);
    for (int row = 0; row < 4; ++row) {
        // Pointing down, rows 0 to 3 go to y = 1 to 4, the widest on top. Pointing up, they go to
        // y = 4 to 1, the widest at the bottom. Row y = 0 stays empty both ways.
        const int y = up ? 4 - row : row + 1;
        // Each row loses one pixel at both ends: row 0 covers x = 0 to 6, row 3 only x = 3.
        for (int x = row; x < 7 - row; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
    return image;
}

QImage whiteLine(int width, int height)
{
    QImage image = blank(width, height);
    image.fill(qRgba(255, 255, 255, 255));
    return image;
}

struct Canvas
{
    // Must stay declared before painter: members are initialised in this order, and the painter
    // opens on the image.
    QImage image;
    QPainter painter;
    Canvas(int width, int height) : image(blank(width, height)), painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing);
    }
    // Ends the painter first, so that the image is complete and no longer being painted on when it
    // is copied out. Nothing can be drawn on the canvas afterwards.
    QImage take()
    {
        painter.end();
        return image;
    }
    void pen(const QColor &color, qreal width)
    {
        QPen p(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(p);
        // Clears a brush left by an earlier filled shape, so what follows is an outline only.
        painter.setBrush(Qt::NoBrush);
    }
};

QColor stateColor(bool on)
{
    return on ? Accent : Ink;
}

QImage deleteIcon(bool on)
{
    Canvas c(18, 18);
    // The on form has a red of its own here instead of the accent that stateColor would give.
    c.pen(on ? QColor(0xC4, 0x2B, 0x1C) : Ink, 2.0);
    c.painter.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
    c.painter.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
    return c.take();
}

// The corner mark of a button shown in popup mode: a small filled triangle
// in the lower right corner.
QImage popupArrow()
{
    Canvas c(34, 34);
    QPainterPath path;
    // A right angle at (33, 33) with legs of 25 pixels running up and to the left.
    path.moveTo(33, 8);
    path.lineTo(33, 33);
    path.lineTo(8, 33);
    path.closeSubpath();
    c.painter.fillPath(path, Ink);
    return c.take();
}

// The shadow under a pane: dark at the top fading out.
QImage bottomFlyout()
{
    QImage image = blank(1, 6);
    // The alpha falls in steps of 10: 60, 50, 40, 30, 20, 10, so even the last row is not fully
    // clear.
    for (int y = 0; y < 6; ++y)
        image.setPixel(0, y, qRgba(0, 0, 0, 60 - y * 10));
    return image;
}

QImage helpIcon(bool on)
{
    Canvas c(30, 40);
    c.pen(stateColor(on), 2.0);
    c.painter.drawEllipse(QRectF(5, 10, 20, 20));
    QPainterPath hook;
    // The question mark's stroke ends at (15, 22.5); the dot is centred below it at (15, 26),
    // filled and without a pen so that its size is exactly the radius given.
    hook.moveTo(11.5, 16.5);
    hook.cubicTo(11.5, 12.5, 18.5, 12.5, 18.5, 16.5);
    hook.cubicTo(18.5, 19.5, 15, 19.5, 15, 22.5);
    c.painter.drawPath(hook);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(stateColor(on));
    c.painter.drawEllipse(QPointF(15, 26), 1.3, 1.3);
    return c.take();
}

QImage homeIcon(bool on)
{
    Canvas c(16, 16);
    c.pen(stateColor(on), 1.5);
    QPainterPath house;
    house.moveTo(2, 8);
    house.lineTo(8, 2.5);
    house.lineTo(14, 8);
    // Starts a second, separate line for the walls and floor, so no stroke joins the roof to them.
    house.moveTo(4, 7);
    house.lineTo(4, 14);
    house.lineTo(12, 14);
    house.lineTo(12, 7);
    c.painter.drawPath(house);
    return c.take();
}

QImage mruIcon(bool on)
{
    Canvas c(18, 18);
    c.pen(stateColor(on), 1.5);
    c.painter.drawEllipse(QRectF(2.5, 3.5, 13, 13));
    // Both hands start at (9, 10), the centre of the circle drawn above.
    c.painter.drawLine(QPointF(9, 10), QPointF(9, 6.5));
    c.painter.drawLine(QPointF(9, 10), QPointF(12, 11.5));
    c.painter.drawLine(QPointF(7, 1.5), QPointF(11, 1.5));
    return c.take();
}

QImage newIcon(bool on)
{
    Canvas c(18, 18);
    c.pen(stateColor(on), 1.5);
    c.painter.drawEllipse(QRectF(3, 2, 7, 7));
    // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock: 180 * 16 is
    // the upper half, here the shoulders between y = 10 and y = 15.
    c.painter.drawArc(QRectF(1, 10, 11, 10), 0, 180 * 16);
    c.painter.drawLine(QPointF(14.5, 9), QPointF(14.5, 15));
    c.painter.drawLine(QPointF(11.5, 12), QPointF(17.5, 12));
    return c.take();
}

QImage questionIcon(bool on)
{
    Canvas c(12, 12);
    c.pen(stateColor(on), 1.5);
    QPainterPath hook;
    hook.moveTo(3.5, 4);
    hook.cubicTo(3.5, 0.8, 8.5, 0.8, 8.5, 4);
    hook.cubicTo(8.5, 6, 6, 6, 6, 8);
    c.painter.drawPath(hook);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(stateColor(on));
    c.painter.drawEllipse(QPointF(6, 10.5), 0.9, 0.9);
    return c.take();
}

QImage settingsIcon(bool on)
{
    Canvas c(16, 16);
    // Puts the origin at the centre, so that rotate() turns the teeth around the middle of the
    // icon.
    c.painter.translate(8, 8);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(stateColor(on));
    for (int i = 0; i < 8; ++i) {
        c.painter.drawRect(QRectF(-1.25, -7.5, 2.5, 3.5));
        // Eight turns of 45 degrees make a full circle, so the ring below is drawn with the axes
        // upright again.
        c.painter.rotate(45);
    }
    // Also drops the fill, which leaves the hole of the gear open. The ring covers radii 3.2 to
    // 5.2 and so overlaps the teeth, whose inner ends are at 4.
    c.pen(stateColor(on), 2.0);
    c.painter.drawEllipse(QPointF(0, 0), 4.2, 4.2);
    return c.take();
}

QImage shelfIcon(bool on)
{
    Canvas c(22, 14);
    c.pen(stateColor(on), 2.0);
    // Lines at y = 2, 7 and 12; with a width of 2 they reach from 1 to 13 in a picture 14 high.
    for (int i = 0; i < 3; ++i)
        c.painter.drawLine(QPointF(3, 2 + i * 5), QPointF(19, 2 + i * 5));
    return c.take();
}

QImage closeIcon()
{
    Canvas c(48, 48);
    c.pen(Ink, 3.0);
    c.painter.drawLine(QPointF(15, 15), QPointF(33, 33));
    c.painter.drawLine(QPointF(33, 15), QPointF(15, 33));
    return c.take();
}

QImage menuArrow(bool left)
{
    Canvas c(16, 16);
    c.pen(Ink, 1.5);
    QPainterPath chevron;
    // The tip and the two ends swap sides: a left arrow has its tip at x = 5.5 and its ends at
    // 10.5.
    const qreal tip = left ? 5.5 : 10.5;
    const qreal back = left ? 10.5 : 5.5;
    chevron.moveTo(back, 3);
    chevron.lineTo(tip, 8);
    chevron.lineTo(back, 13);
    c.painter.drawPath(chevron);
    return c.take();
}

QImage systemButton()
{
    Canvas c(16, 16);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(Accent);
    for (int row = 0; row < 3; ++row) {
        // Squares of 4 pixels every 5 pixels: they begin at 1, 6 and 11 and leave a border of one
        // pixel around the whole.
        for (int column = 0; column < 3; ++column)
            c.painter.drawRect(QRectF(1 + column * 5, 1 + row * 5, 4, 4));
    }
    return c.take();
}

const std::map<QString, std::function<QImage()>> &painters()
{
    // Built on the first call and kept. The entries are functions, so looking up a name or
    // counting the table draws nothing.
    static const std::map<QString, std::function<QImage()>> table = {
        {QStringLiteral("nav_button_arrow_off"), [] { return splitArrow(false); }},
        {QStringLiteral("nav_button_arrow_on"), [] { return splitArrow(true); }},
        {QStringLiteral("nav_button_delete_off"), [] { return deleteIcon(false); }},
        {QStringLiteral("nav_button_delete_on"), [] { return deleteIcon(true); }},
        {QStringLiteral("nav_button_popup_arrow"), popupArrow},
        {QStringLiteral("nav_button_splitter"), [] { return whiteLine(1, 40); }},
        {QStringLiteral("nav_separator"), [] { return whiteLine(1, 34); }},
        {QStringLiteral("nav_menu_bottom_flyout"), bottomFlyout},
        {QStringLiteral("nav_button_help_off"), [] { return helpIcon(false); }},
        {QStringLiteral("nav_button_help_on"), [] { return helpIcon(true); }},
        {QStringLiteral("nav_button_home_off"), [] { return homeIcon(false); }},
        {QStringLiteral("nav_button_home_on"), [] { return homeIcon(true); }},
        {QStringLiteral("nav_button_mru_off"), [] { return mruIcon(false); }},
        {QStringLiteral("nav_button_mru_on"), [] { return mruIcon(true); }},
        {QStringLiteral("nav_button_new_off"), [] { return newIcon(false); }},
        {QStringLiteral("nav_button_new_on"), [] { return newIcon(true); }},
        {QStringLiteral("nav_button_question_off"), [] { return questionIcon(false); }},
        {QStringLiteral("nav_button_question_on"), [] { return questionIcon(true); }},
        {QStringLiteral("nav_button_settings_off"), [] { return settingsIcon(false); }},
        {QStringLiteral("nav_button_settings_on"), [] { return settingsIcon(true); }},
        {QStringLiteral("nav_button_shelf_off"), [] { return shelfIcon(false); }},
        {QStringLiteral("nav_button_shelf_on"), [] { return shelfIcon(true); }},
        {QStringLiteral("nav_close_icon"), closeIcon},
        {QStringLiteral("nav_menu_arrow_left"), [] { return menuArrow(true); }},
        {QStringLiteral("nav_menu_arrow_right"), [] { return menuArrow(false); }},
        {QStringLiteral("nav_system_button_16"), systemButton},
    };
    return table;
}
} // namespace

// No QGuiApplication is created. Painting shapes on a QImage works without one, but drawing text
// would need it for the fonts.
int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: navimages <folder> <name>,<name>,...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Empty parts are dropped, so a trailing comma does not change the count compared below.
    const QStringList expected = QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto &table = painters();
    // With equal counts and a drawing found for each name, the list and the table agree, provided
    // the list repeats no name.
    if (std::size_t(expected.size()) != table.size()) {
        std::fprintf(stderr, "navimages: the build expects %d images, this program draws %d\n", int(expected.size()),
                     int(table.size()));
        return 1;
    }
    for (const QString &name : expected) {
        const auto it = table.find(name);
        if (it == table.end()) {
            std::fprintf(stderr, "navimages: no drawing for %s\n", qPrintable(name));
            return 1;
        }
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        // The folder has to exist already, as saving does not create it. Images written before a
        // failure stay there, but the exit code still reports it.
        if (!it->second().save(path, "PNG")) {
            std::fprintf(stderr, "navimages: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
