// SPDX-License-Identifier: MIT
#ifndef RECORDINGPAINTENGINE_H
#define RECORDINGPAINTENGINE_H

// A paint device whose engine writes down what reaches it: every shape with
// the pen, brush and world transform it was drawn with, in the coordinates
// the painter was given. It claims every feature, so that QPainter hands
// gradients and paths over as they are instead of emulating them.

#include <QtCore/qlist.h>
#include <QtGui/qbrush.h>
#include <QtGui/qfont.h>
#include <QtGui/qpaintdevice.h>
#include <QtGui/qpaintengine.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpen.h>
#include <QtGui/qpolygon.h>
#include <QtGui/qtransform.h>

// Turns painting into a list that a test can inspect. A RecordingPaintDevice lends QPainter its
// single RecordingPaintEngine; updateState() caches the pen, brush and transform, and the draw
// overrides combine that cached state with their geometry in a RecordedShape appended to shapes.
// Integer overloads convert and forward to the floating-point ones, so a call is recorded once.
// The kind tells which geometry fields are filled; the others keep their defaults. Neither begin()
// nor end() clears the list, so shapes from successive painters add up until the caller empties it
// through shapes().
struct RecordedShape
{
    enum Kind
    {
        Path,
        Polygon,
        Polyline,
        Lines,
        Rects,
        Ellipse,
        Text,
        Pixmap,
    };
    Kind kind = Path;
    QPen pen;
    QBrush brush;
    QTransform transform;
    QPainterPath path;
    QPolygonF points; // polygon or polyline vertices, line end points in pairs
    QList<QRectF> rects;
    // The bounds of an ellipse or the target of a pixmap; for text just the position counts, as
    // the size is left invalid.
    QRectF rect;
    QString text;
    // Set for paths and polygons; the other kinds leave the default, which means nothing for them.
    Qt::FillRule fillRule = Qt::OddEvenFill;
};

class RecordingPaintEngine : public QPaintEngine
{
public:
    RecordingPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QList<RecordedShape> shapes;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // The flags name what changed. A part that is not flagged keeps its cached value, so the
        // three members together hold the current state.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath &path) override
    {
        RecordedShape shape = make(RecordedShape::Path);
        shape.path = path;
        shape.fillRule = path.fillRule();
        shapes.append(shape);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // A polyline is open and has no fill, so it gets a kind of its own; the remaining modes
        // are all recorded as polygons, told apart by fillRule alone.
        RecordedShape shape = make(mode == PolylineMode ? RecordedShape::Polyline : RecordedShape::Polygon);
        shape.points = QPolygonF(QList<QPointF>(points, points + count));
        shape.fillRule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
        shapes.append(shape);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QList<QPointF> converted;
        for (int i = 0; i < count; ++i)
            converted.append(points[i]);
        drawPolygon(converted.constData(), count, mode);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        RecordedShape shape = make(RecordedShape::Lines);
        // Line i ends up at points 2i and 2i + 1, so three lines give six points.
        for (int i = 0; i < count; ++i)
            shape.points << lines[i].p1() << lines[i].p2();
        shapes.append(shape);
    }
    void drawLines(const QLine *lines, int count) override
    {
        QList<QLineF> converted;
        for (int i = 0; i < count; ++i)
            converted.append(QLineF(lines[i]));
        drawLines(converted.constData(), count);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        RecordedShape shape = make(RecordedShape::Rects);
        // One call gives one shape however many rectangles it carries, so a count of shapes is not
        // a count of rectangles.
        shape.rects = QList<QRectF>(rects, rects + count);
        shapes.append(shape);
    }
    void drawRects(const QRect *rects, int count) override
    {
        QList<QRectF> converted;
        for (int i = 0; i < count; ++i)
            converted.append(QRectF(rects[i]));
        drawRects(converted.constData(), count);
    }
    void drawEllipse(const QRectF &rect) override
    {
        RecordedShape shape = make(RecordedShape::Ellipse);
        shape.rect = rect;
        shapes.append(shape);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        RecordedShape shape = make(RecordedShape::Text);
        // The point is the text origin QPainter passes, on the baseline, not the top left corner
        // of the glyphs.
        shape.rect = QRectF(p, QSizeF());
        shape.text = item.text();
        shapes.append(shape);
    }
    // Neither the pixmap nor its source rectangle is kept: a test can tell where an image went,
    // not what it showed.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        RecordedShape shape = make(RecordedShape::Pixmap);
        shape.rect = r;
        shapes.append(shape);
    }

private:
    RecordedShape make(RecordedShape::Kind kind) const
    {
        // Pen, brush and transform are copied as values, so a later updateState() does not alter
        // shapes already recorded.
        RecordedShape shape;
        shape.kind = kind;
        shape.pen = m_pen;
        shape.brush = m_brush;
        shape.transform = m_transform;
        return shape;
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(const QSize &size = QSize(400, 300))
        : m_size(size)
    {
    }
    ~RecordingPaintDevice() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    // A reference to the engine's own list: clearing it between two paintings separates their
    // records.
    QList<RecordedShape> &shapes() { return m_engine.shapes; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres at 96 dpi, 25.4 / 96 written in integers. Multiplying first keeps the
            // precision: 400 pixels give 101600 / 960 = 105.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            // A depth of 32 bits has more colours than an int can express, so the largest int
            // stands for them.
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const yet has to hand out a pointer through which QPainter
    // changes the engine.
    mutable RecordingPaintEngine m_engine;
};

#endif
