// SPDX-License-Identifier: MIT
#include "kxstyle.h"
#include "kxresourcestring.h"
#include "kxstyle_p.h"

#include <ZarvelBase/dockstyleoption.h>
#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/windowtitlebar.h>
#include <ZarvelBase/zarveldpi.h>

#include <zarvelwidgetdata_p.h>

#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleshape.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qabstractscrollarea.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtreeview.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace kx;

namespace
{

// Rounds half away from zero into the int range.
int toInt(double value)
{
    // Converting NaN or an infinity to int is undefined in C++. Both become 0, so an infinite
    // length is not clamped to the largest int but vanishes.
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    // The limits are compared as doubles before the cast, since casting a double outside the int
    // range is undefined too. 3e9 gives the largest int, -3e9 the smallest.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

// A missing object or one without the property counts as animated, because an unset property reads
// as an invalid QVariant, which toBool() turns into false.
bool noAnimation(const QObject *object)
{
    return object != nullptr && object->property("_zvl_no_animation").toBool();
}

} // namespace

KXStylePrivate::KXStylePrivate() = default;

KXStylePrivate::~KXStylePrivate()
{
    // The clones belong to the tree: give them back before it goes.
    clearAll();
    // The resource has to outlive clearAll(), which hands the clones back through
    // m_resource->deleteResource().
    m_resource.reset();
}

// May run more than once: the resource is built and its repaint signal connected on the first run
// alone, so a second run does not connect twice. The frame radius, however, goes back to 0 on each
// run and drops a value set before.
void KXStylePrivate::init()
{
    CommonStylePrivate::init();
    if (m_resource == nullptr) {
        m_resource = std::make_unique<KXStyleResource>();
        connect(m_resource.get(), &KXStyleResource::repaintWidget, this, &KXStylePrivate::repaintWidget);
    }
    m_windowFrameRadius = 0.0;
}

// Device pixels per design unit, the factor behind the conversions below. At 144 DPI and a scale
// factor of 1 it is 1.5, with a scale factor of 2 it is 3. It must not be 0, as the fromQtDpi()
// overloads divide by it.
qreal KXStylePrivate::dpi(const QWidget *widget) const
{
    return zvl_getDPI(widget) / 96.0 * m_scaleFactor;
}

// Device pixels to design units, unrounded: at a factor of 1.5, 30 pixels become 20 units. The way
// back through toQtDpi() rounds to whole pixels.
QRectF KXStylePrivate::fromQtDpi(const QRectF &rect, const QWidget *widget) const
{
    const qreal f = 1.0 / dpi(widget);
    return QRectF(rect.x() * f, rect.y() * f, rect.width() * f, rect.height() * f);
}

QPointF KXStylePrivate::fromQtDpi(const QPointF &point, const QWidget *widget) const
{
    return point * (1.0 / dpi(widget));
}

QSizeF KXStylePrivate::fromQtDpi(const QSizeF &size, const QWidget *widget) const
{
    return size * (1.0 / dpi(widget));
}

qreal KXStylePrivate::fromQtDpi(qreal value, const QWidget *widget) const
{
    return value * (1.0 / dpi(widget));
}

// Scales point sizes alone. A font set in pixels reports a point size of -1 and comes back
// unchanged. The result is meant for the painter that paint() scales: 9 points at 144 DPI become
// 6, and the scale of 1.5 brings them back to 9.
QFont KXStylePrivate::fromQtDpi(const QFont &font, const QWidget *widget) const
{
    QFont result = font;
    if (font.pointSizeF() > 0)
        result.setPointSizeF(font.pointSizeF() / dpi(widget));
    return result;
}

// Position and size are rounded apart from each other, so the right edge can differ from its own
// rounded value. At a factor of 1.5, x 1 and width 1 both become 2 and the edge lies at 4,
// although 2 units alone would give 3.
QRect KXStylePrivate::toQtDpi(const QRectF &rect, const QWidget *widget) const
{
    const qreal s = dpi(widget);
    return QRect(toInt(rect.x() * s), toInt(rect.y() * s), toInt(rect.width() * s), toInt(rect.height() * s));
}

QPoint KXStylePrivate::toQtDpi(const QPointF &point, const QWidget *widget) const
{
    const qreal s = dpi(widget);
    return QPoint(toInt(point.x() * s), toInt(point.y() * s));
}

QSize KXStylePrivate::toQtDpi(const QSizeF &size, const QWidget *widget) const
{
    const qreal s = dpi(widget);
    return QSize(toInt(size.width() * s), toInt(size.height() * s));
}

int KXStylePrivate::toQtDpi(qreal value, const QWidget *widget) const
{
    return toInt(value * dpi(widget));
}

QFont KXStylePrivate::toQtDpi(const QFont &font, const QWidget *widget) const
{
    // A font equal to a default one carries no size of the design, so it is not scaled.
    if (font == QFont())
        return font;
    // A design font's pixel size is in design units.
    QFont result = font;
    // pixelSize() is -1 for a font set in points. Its size is then brought to design units at 96
    // to the inch: 9 points count as 12 units.
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    // The DPI cancels out here, since dpi() multiplies by it and this line divides by it. 12 units
    // at 144 DPI are 18 pixels, which are 9 points again, so the point size follows the scale
    // factor and not the screen.
    const qreal points = toQtDpiF(pixels, widget) * 72.0 / zvl_getDPI(widget);
    // QFont refuses point sizes of 0 or less, so a font without a usable size keeps what it had.
    if (points > 0)
        result.setPointSizeF(points);
    return result;
}

QMargins KXStylePrivate::toQtDpi(const QMarginsF &margins, const QWidget *widget) const
{
    const qreal s = dpi(widget);
    return QMargins(toInt(margins.left() * s), toInt(margins.top() * s), toInt(margins.right() * s),
                    toInt(margins.bottom() * s));
}

qreal KXStylePrivate::toQtDpiF(qreal value, const QWidget *widget) const
{
    return value * dpi(widget);
}

// Makes the entry on first use, even though the method is const. The destroyed signal is connected
// together with the insertion, hence once per entry. The reference points into m_paintData and
// must not be kept past a call that removes the entry.
KXStylePrivate::PaintData &KXStylePrivate::findPaintData(const QObject *object) const
{
    auto it = m_paintData.find(object);
    if (it == m_paintData.end()) {
        it = m_paintData.insert(object, PaintData());
        connect(object, &QObject::destroyed, this, &KXStylePrivate::objectDestroyed);
    }
    return *it;
}

void KXStylePrivate::objectDestroyed(QObject *object)
{
    // Only the key is used: the object is half destroyed already.
    const auto it = m_paintData.find(object);
    if (it == m_paintData.end())
        return;
    // The copy keeps the clone ids at hand after the erase, which makes the iterator invalid. By
    // the time the clones are deleted, the map no longer lists the object.
    const PaintData data = *it;
    m_paintData.erase(it);
    for (const auto *cache : {&data.primitiveClones, &data.controlClones, &data.complexControlClones}) {
        // The caches also hold the results of searches that found nothing, so those ids are passed
        // on here as well.
        for (const StyleObjectID id : *cache)
            m_resource->deleteResource(id);
    }
}

// Takes the same way as the object's destruction, for an object that lives on. Without an entry
// there is nothing connected and nothing to do.
void KXStylePrivate::clear(const QObject *object)
{
    if (!m_paintData.contains(object))
        return;
    // Disconnected first, so the object's later destruction does not call back for an entry
    // already gone. If the object is painted again, findPaintData() makes a new entry and connects
    // again.
    disconnect(object, &QObject::destroyed, this, nullptr);
    // The const is cast away just to fit the slot's signature: the pointer serves as a key and the
    // object is not changed.
    objectDestroyed(const_cast<QObject *>(object));
}

// Drops everything that refers to the loaded tree: the remembered templates and measures as well
// as the clones. Must run while m_resource still holds that tree.
void KXStylePrivate::clearAll()
{
    m_templates.clear();
    m_classTemplates.clear();
    m_templateRects.clear();
    // The recent slots are asked before the maps, so emptying the maps alone would leave ids of
    // the old tree in use.
    forgetRecent();
    // clear() erases the entry it is given, which would break an ordinary iteration. Taking the
    // first key afresh each time avoids that, and the loop ends as each round removes one entry.
    while (!m_paintData.isEmpty())
        clear(m_paintData.constBegin().key());
}

// The way from a style element to something paintable: the rules give a meta control, its paint
// key finds or makes the object's clone of a component, and the clone is laid out for this option.
// With a context the call prepares painting, without one it only measures. Callers test the result
// with isNull() to learn whether the design has the element.
KXMetaControl KXStylePrivate::getMetaControl(KXElements::ElementKind kind, const QWidget *widget, int element,
                                             const QStyleOption *opt, PaintContext *context) const
{
    KXMetaControl control = KXElements::metaControl(kind, element, opt, widget);
    const QObject *object = KXElements::paintObject(kind, opt, widget);
    // Without a loaded document or an object to keep clones for, the control goes back without a
    // component, and the caller falls back to the common style.
    if (m_resource == nullptr || !m_resource->isLoaded() || object == nullptr)
        return control;
    PaintData &data = findPaintData(object);
    // Primitive, control and complex control numbers each count from 0 in QStyle, so the same
    // number means different elements. A cache per kind keeps them apart.
    auto &cache = kind == KXElements::Primitive ? data.primitiveClones
                  : kind == KXElements::Control ? data.controlClones
                                                : data.complexControlClones;
    const KXMetaControl::PaintKey key = control.key();
    auto it = cache.find(key);
    // A miss is stored too, so the document is not searched again for it.
    if (it == cache.end())
        it = cache.insert(key, m_resource->createComponent(object, KXElements::candidateNames(kind, control)));
    control.setId(*it);
    // Done on each call, also for a cached clone, since the clone still has the geometry and state
    // of the option it was last used with.
    if (control.isValid())
        control.transform = createTransform(control, opt, widget, context);
    return control;
}

KXMetaControl KXStylePrivate::getPrimitive(const QWidget *widget, QStyle::PrimitiveElement element,
                                           const QStyleOption *opt, PaintContext *context) const
{
    return getMetaControl(KXElements::Primitive, widget, element, opt, context);
}

KXMetaControl KXStylePrivate::getControl(const QWidget *widget, QStyle::ControlElement element,
                                         const QStyleOption *opt, PaintContext *context) const
{
    return getMetaControl(KXElements::Control, widget, element, opt, context);
}

KXMetaControl KXStylePrivate::getComplexControl(const QWidget *widget, QStyle::ComplexControl element,
                                                const QStyleOption *opt, PaintContext *context) const
{
    return getMetaControl(KXElements::ComplexControl, widget, element, opt, context);
}

// Finds the shared template for an element, not a clone, so asking costs no copy and leaves no
// entry in m_paintData. Tried in turn are the map by widget class, for calls without an option,
// and then the map by what the rules derived. The document is searched when both fail, and an
// unsuccessful search is remembered too.
StyleObjectID KXStylePrivate::lookUpTemplate(KXElements::ElementKind kind, int element, const QStyleOption *opt,
                                             const QWidget *widget) const
{
    if (m_resource == nullptr || !m_resource->isLoaded())
        return StyleObjectID();
    // Without an option most elements' rules read no more of the widget
    // than its class: such a call is answered by the class (or by the
    // element alone without a widget), no meta control derived again.
    const std::pair<const void *, quint64> classKey(
        widget != nullptr ? static_cast<const void *>(widget->metaObject()) : nullptr, templateClassKey(kind, element));
    RecentSlot<StyleObjectID> *recent = nullptr;
    if (opt == nullptr) {
        // templateOf found the recent slot holding another key.
        recent = &m_recentTemplates[recentSlot(classKey.first, classKey.second)];
        // An answer from the class map is also put into the recent slot, so the next call with the
        // same key can stop before the map.
        const auto found = m_classTemplates.constFind(classKey);
        if (found != m_classTemplates.constEnd()) {
            *recent = {classKey.first, classKey.second, *found};
            return *found;
        }
    }
    // Reached with an option, or when the class has no remembered answer yet.
    const KXMetaControl control = KXElements::metaControl(kind, element, opt, widget);
    // The names tried depend on these four alone; metrics and hints ask
    // for the same few elements over and over. Variants count below 256
    // and features below 65536; one number hashes fastest.
    const quint64 key = quint64(quint32(control.element)) << 32 | quint64(quint8(control.variant)) << 24
                        | quint64(quint16(control.feature)) << 8 | quint64(kind);
    // The key holds the element in its upper 32 bits, then 8 bits of variant, 16 of feature and 8
    // of kind. Element 3, variant 1, feature 2 and kind 1 give 0x301000201. The casts cut each
    // value to its field, so that a negative or large one cannot spill into its neighbour.
    auto it = m_templates.constFind(key);
    if (it == m_templates.constEnd())
        it = m_templates.insert(key, m_resource->getComponent(KXElements::candidateNames(kind, control)));
    const StyleObjectID id = *it;
    // The answer may be filed under the class just when the rules looked at no more than the
    // class. Filing another one would give a single widget's result to the other widgets of its
    // class. Without an option the slot pointer is set, so writing through it is valid here.
    if (opt == nullptr && control.byClass) {
        m_classTemplates.insert(classKey, id);
        *recent = {classKey.first, classKey.second, id};
    }
    return id;
}

// Puts the slots back to their default state. They are overwritten in normal use, but nothing else
// empties them.
void KXStylePrivate::forgetRecent() const
{
    for (auto &slot : m_recentTemplates)
        slot = RecentSlot<StyleObjectID>();
    for (auto &slot : m_recentRects)
        slot = RecentSlot<QRectF>();
}

// A template's measure under a name (null for its size), remembered.
template <typename Measure>
QRectF KXStylePrivate::rememberedRect(StyleObjectID id, const void *name, Measure measure) const
{
    // The name's address is the key, not its text. Names must therefore be constants that stay
    // where they are: a reused buffer would return the measure of whatever name it held before.
    // The same text at two addresses is just measured twice.
    const std::pair<const void *, const void *> key(id.object(), name);
    const quint64 second = quint64(quintptr(name));
    RecentSlot<QRectF> &recent = m_recentRects[recentSlot(key.first, second)];
    // Different keys can share a slot, so both halves are compared before the value is used.
    if (recent.first == key.first && recent.second == second)
        return recent.value;
    auto it = m_templateRects.constFind(key);
    // The measure runs once per template and name; after that the map answers until clearAll().
    if (it == m_templateRects.constEnd())
        it = m_templateRects.insert(key, measure());
    recent = {key.first, second, *it};
    return *it;
}

// The rectangle is in design units and comes from the template. updatePaintGeometry() resizes
// elements of clones, so painting does not make the remembered value stale.
QRectF KXStylePrivate::templateElementRect(StyleObjectID id, QLatin1String name) const
{
    return rememberedRect(id, name.data(), [&] { return m_resource->getElementRect(id, name); });
}

// The cache stores rectangles, so the size travels as one at the origin. The null name keeps it
// apart from the measures of named elements.
QSizeF KXStylePrivate::templateSize(StyleObjectID id) const
{
    return rememberedRect(id, nullptr, [&] { return QRectF(QPointF(0, 0), m_resource->getSize(id)); }).size();
}

qreal KXStylePrivate::templateWindowFrameSize(StyleObjectID id) const
{
    // Kept as the width of a rectangle under the frame element's name.
    return rememberedRect(id, ResourceString::FrameElement.data(),
                          [&] { return QRectF(0, 0, m_resource->getWindowFrameSize(id), 0); })
        .width();
}

// Lays the clone out for the option and returns the transform that places it, in design units.
// With a context it also fills in what the painter needs: the rectangle to paint and the font. The
// control is changed on the way, as its animated flag and its state are set here.
QTransform KXStylePrivate::createTransform(KXMetaControl &control, const QStyleOption *opt, const QWidget *widget,
                                           PaintContext *context) const
{
    if (control.isNull())
        return QTransform();
    // Either object can switch animation off: the widget, or the style object of the option, which
    // may be a different one.
    if (noAnimation(widget) || (opt != nullptr && noAnimation(opt->styleObject)))
        control.animated = false;
    // A null context means that the caller measures and does not paint, and the control is told
    // so.
    control.updateState(context != nullptr);
    // Without an option there is no rectangle to fit, so the clone is laid out empty at the
    // origin.
    if (opt == nullptr)
        return updatePaintGeometry(control, QRectF(0, 0, 0, 0), opt, widget);

    QRectF rect = opt->rect;
    QRectF region;
    // QStyleOptionFrame has the type SO_Frame too, so the type alone does not allow the cast. A
    // version above 100 marks the library's own option.
    if (opt->type == QStyleOption::SO_Frame && opt->version > 100) {
        const auto *frame = static_cast<const StyleOptionWindowFrame *>(opt);
        rect = region = frame->windowRect;
        // setTop() moves the top edge and leaves the bottom where it is. A window of 800 by 600 at
        // the origin with a top margin of 30 gives a region from y 30 with a height of 570. The
        // region is converted to design units right here, while rect stays in pixels until further
        // down.
        region.setTop(frame->frameMargins.top());
        region = fromQtDpi(region, widget);
    } else if (const StyleOptionWindowTitleBar *title = KXElements::windowTitleBarOption(opt, widget)) {
        // The component is laid out for the whole window, although the title bar alone is painted.
        // The region limits the painting to the bar.
        rect = QRectF(QPointF(0, 0), title->windowSize);
        region = fromQtDpi(title->titleBarRect, widget);
    } else if (opt->type == QStyleOption::SO_TitleBar && widget != nullptr) {
        // The region must be taken before rect is replaced by the widget's full size, or the title
        // bar's own rectangle would be lost.
        region = fromQtDpi(rect, widget);
        rect = QRectF(0, 0, widget->width(), widget->height());
    }
    if (context != nullptr)
        KXStylePainter::fillContext(*context, opt, widget, control.component());
    // The branches above leave rect in device pixels, so this one conversion serves them all.
    const QRectF design = fromQtDpi(rect, widget);
    const QTransform transform = updatePaintGeometry(control, design, opt, widget);
    const QRectF mapped = transform.mapRect(design);
    if (context != nullptr) {
        // An empty region means that the whole component is painted. Its rectangle then starts at
        // the origin and has the mapped size, so a component turned by 90 degrees in an option of
        // 20 by 100 gets 100 by 20.
        context->rect = region.width() > 0 && region.height() > 0 ? region
                                                                  : QRectF(0, 0, mapped.width(), mapped.height());
        // A default font means that the context brought none, and it stays recognisable as such.
        if (context->font != QFont()) {
            context->font = fromQtDpi(context->font, widget);
            // The full resolve mask marks the font's attributes as set on purpose. Otherwise a
            // later resolve against another font could replace the scaled size.
            context->font.setResolveMask(0xFFFFF);
        }
    }
    return transform;
}

// Changes the size and keeps the top left corner. A component without the element gives null,
// which is ignored.
static void resizeElement(StyleShape *element, const QSizeF &size)
{
    if (element != nullptr)
        element->setContentRect(QRectF(element->contentRect().topLeft(), size), ContentFromCanonical);
}

// Writes the option's geometry and values into the clone and returns the transform for painting
// it. The rectangle and the result are in design units. The control must have a component, as the
// clone is used without a test; createTransform() turns null controls away before. The order
// matters: elements are sized first, then the component is placed and resized, and parts measured
// against the new size come last.
QTransform KXStylePrivate::updatePaintGeometry(const KXMetaControl &control, const QRectF &rect,
                                               const QStyleOption *opt, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    StyleComponent *clone = control.component();
    const StyleObjectID id = control.id();
    const KXStyleResource *res = m_resource.get();
    if (opt != nullptr) {
        // As with frames, the version tells the library's dock title option from Qt's own, which
        // has the same type but no button size.
        if (opt->type == QStyleOption::SO_DockWidget && opt->version > 100) {
            resizeElement(res->getObjectByName(id, ResourceString::CustomButtonsElement, true),
                          fromQtDpi(QSizeF(static_cast<const DockTitleBarStyleOption *>(opt)->buttonsSize), widget));
        } else if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(opt)) {
            resizeElement(res->getObjectByName(id, ResourceString::IconElement, true),
                          fromQtDpi(QSizeF(tool->iconSize), widget));
        } else if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt)) {
            // The option tells a width alone, so the icon's place is made square. A widest icon of
            // 24 pixels at a factor of 1.5 gives 16 by 16 units.
            resizeElement(res->getObjectByName(id, ResourceString::IconElement, true),
                          fromQtDpi(QSizeF(item->maxIconWidth, item->maxIconWidth), widget));
        }
    }

    // A turn about the top left corner swings the component out to the left of it, so it is moved
    // to the rectangle's top right. For a rectangle of 20 by 100 at the origin the component is
    // 100 by 20, its start lies at (20, 0) and its far corner at (0, 100).
    if (control.rotation == 1) {
        clone->setRotation(90);
        clone->setCenterRatioX(0);
        clone->setCenterRatioY(0);
        clone->setTranslate(QPointF(rect.x() + rect.width(), rect.y()));
    } else if (control.rotation == 2) {
        // The turn the other way swings the component above its corner, hence the move to the
        // bottom left. In a rectangle of 20 by 100 the component starts at (0, 100) and its far
        // corner lands on (20, 0).
        clone->setRotation(-90);
        clone->setCenterRatioX(0);
        clone->setCenterRatioY(0);
        clone->setTranslate(QPointF(rect.x(), rect.y() + rect.height()));
    } else {
        // The clone is reused between calls, so the upright case writes its values too and does
        // not count on finding the defaults.
        clone->setRotation(0);
        clone->setCenterRatioX(0.5);
        clone->setCenterRatioY(0.5);
        clone->setTranslate(rect.topLeft());
    }
    // Read after the rotation and translation are set, as it is built from them.
    QTransform transform = clone->localTransform(true);
    // A quarter turn exchanges width and height, so the content rectangle gets the size before the
    // turn: 100 by 20 for an option of 20 by 100. Without a turn the size stays the same.
    const QRectF mapped = transform.mapRect(rect);
    clone->setContentRect(QRectF(0, 0, mapped.width(), mapped.height()), ContentFromCanonical);

    // Right to left the component is laid out left to right and mirrored
    // within the option's rectangle, as visualRect() mirrors a part; the
    // painter keeps writing and icons readable.
    bool mirrored = opt != nullptr && opt->direction == Qt::RightToLeft;
    // Evaluated when the method returns, since the slider branch may still change the flag. The
    // matrix takes x to 2 * rect.x + width - x: in a rectangle from 10 to 110, 10 becomes 110 and
    // 110 becomes 10. It is applied after the component's own transform.
    const auto mirror = [&] {
        return mirrored ? transform * QTransform(-1, 0, 0, 1, 2 * rect.x() + rect.width(), 0) : transform;
    };
    // The parts below read values of particular options, so without an option the placement alone
    // is done.
    if (opt == nullptr || opt->version < 1)
        return mirror();
    if ((opt->type == QStyleOption::SO_Frame || opt->type == QStyleOption::SO_TitleBar) && opt->version > 100) {
        if (auto *frame = castDerivedTo<StyleRect>(res->getObjectByName(id, ResourceString::FrameElement, true))) {
            // A maximized window gets square corners. The radius is used unconverted, so
            // setWindowFrameRadius() takes design units.
            const qreal radius = widget != nullptr && widget->isMaximized() ? 0.0 : m_windowFrameRadius;
            StyleShapeCorners corners;
            corners.topLeft = corners.topRight = corners.bottomLeft = corners.bottomRight = radius;
            frame->setRadiusCorners(corners);
        }
    } else if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(opt)) {
        const QRectF groove = res->getElementRect(id, ResourceString::Groove);
        QRectF progress = res->getElementRect(id, ResourceString::Progress);
        // Minimum and maximum both 0 is Qt's sign for a busy bar without a known end.
        if (bar->minimum != 0 || bar->maximum != 0) {
            const qreal span = qreal(bar->maximum) - qreal(bar->minimum);
            // With minimum and maximum equal but not 0 the span is 0, and the bar shows empty
            // instead of dividing by it. For a range of 0 to 200, a progress of 50 and a groove of
            // 120 the ratio is 0.25 and the width 30. The differences are taken as qreal, so far
            // apart limits do not overflow int.
            const qreal ratio = span != 0 ? (qreal(bar->progress) - qreal(bar->minimum)) / span : 0.0;
            progress.setWidth(ratio * groove.width());
        } else {
            // A busy bar: a chunk runs through the groove every five seconds.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            // The leading edge, as a share of the groove, passes the end after 3750 ms; the
            // trailing edge follows a quarter behind. In a groove of 200 at 1875 ms f is 0.5 and
            // the chunk spans 50 to 100. From about 4690 ms to the end of the cycle both edges are
            // held at the groove's end and nothing shows. The steady clock keeps a change of the
            // system time from making the chunk jump.
            const qreal f = qreal(now.count() % 5000) / 3750.0;
            const qreal x = qMin(qMax(0.0, f - 0.25) * groove.width(), groove.width());
            progress.setX(x);
            progress.setWidth(qMin(f * groove.width(), groove.width()) - x);
            // Laying the bar out asks for the next update, which lays it out again. This loop
            // moves the chunk; no timer is kept for it here.
            if (widget != nullptr)
                const_cast<QWidget *>(widget)->update();
        }
        res->setElementRect(id, ResourceString::Progress, progress);
    } else if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt)) {
        const QString name = clone->name();
        const QRectF groove = res->getElementRect(id, ResourceString::Groove);
        QRectF handle = res->getElementRect(id, ResourceString::Slider);
        if (name == QLatin1String(ResourceString::QtSlider)) {
            // A horizontal slider tells where its minimum lies by upsideDown
            // alone (QSlider hands a left-to-right option, turned right to
            // left): the component is mirrored for it, so the filled part
            // always runs from the minimum to the handle.
            const bool turned = slider->upsideDown && slider->orientation == Qt::Horizontal;
            // Works as an exclusive or: a right-to-left option that is also turned is mirrored
            // twice, which cancels out, so it is painted unmirrored.
            mirrored = mirrored != turned;
            QRectF progress = res->getElementRect(id, ResourceString::Progress);
            // Qt's helper counts in whole pixels, so groove and handle are converted for it and
            // the result is converted back. A turned slider must not pass upsideDown on, or it
            // would be reversed here and again by the mirroring.
            const int position = QStyle::sliderPositionFromValue(
                slider->minimum, slider->maximum, slider->sliderPosition,
                toQtDpi(groove.width(), widget) - toQtDpi(handle.width(), widget), slider->upsideDown && !turned);
            // The filled part reaches to the handle's far edge. With a range of 0 to 100 at 25, a
            // groove of 210, a handle of 10 and a factor of 1, the position is 50 of 200 and the
            // width 60.
            progress.setWidth(fromQtDpi(qreal(position), widget) + handle.width());
            res->setElementRect(id, ResourceString::Progress, progress);
        } else if (name == QLatin1String(ResourceString::QtScrollBar)
                   || name == QLatin1String(ResourceString::QtScrollBarLite)) {
            // The metric is in device pixels, while the lengths below are in design units.
            const qreal minimum = fromQtDpi(qreal(q->pixelMetric(QStyle::PM_ScrollBarSliderMin, opt, widget)),
                                            widget);
            const qreal length = groove.height();
            // Taken as qreal because the difference of two ints can exceed the int range. When it
            // is 0 there is nothing to scroll, and the slider fills the groove.
            const qreal range = qreal(slider->maximum) - qreal(slider->minimum);
            qreal sliderLength = length;
            qreal offset = 0;
            if (range != 0) {
                // The slider takes the share of the groove that a page has of the whole content.
                // For 0 to 90, a page of 10 and a groove of 200 that is 10 of 100, so 20.
                sliderLength = slider->pageStep * length / (range + slider->pageStep);
                // The minimum keeps the slider large enough to grab in long documents, and for a
                // range above 1073741823 it is used whatever the page step.
                if (minimum > sliderLength || range > 1073741823.0)
                    sliderLength = minimum;
                // Comes after the minimum on purpose: in a groove shorter than the minimum the
                // slider fills the groove and does not stick out. No space is left then, and the
                // offset stays 0.
                sliderLength = qMin(sliderLength, length);
                const qreal space = length - sliderLength;
                if (space > 0) {
                    // A position outside the range is held at the nearer end, which upsideDown
                    // exchanges. Inside it the offset grows evenly: with a range of 90 and 180
                    // units of space, position 45 gives 45 / 0.5, so 90.
                    if (slider->sliderPosition < slider->minimum)
                        offset = slider->upsideDown ? space : 0;
                    else if (slider->sliderPosition > slider->maximum)
                        offset = slider->upsideDown ? 0 : space;
                    else
                        offset = (slider->upsideDown ? qreal(slider->maximum) - slider->sliderPosition
                                                     : qreal(slider->sliderPosition) - slider->minimum)
                                 / (range / space);
                }
            }
            // Moving keeps the height and setting the height keeps the top, so the handle ends up
            // with the offset and length worked out above.
            handle.moveTop(groove.y() + offset);
            handle.setHeight(sliderLength);
            res->setElementRect(id, ResourceString::Slider, handle);
        }
    }
    // Last, so that a flag changed by the slider branch is taken into account.
    return mirror();
}

// Puts real child buttons where the component shows them, so that clicks meet what is painted. The
// component draws their look, and drawToolButton() leaves them out for that reason.
void KXStylePrivate::beforePaint(const KXMetaControl &control, const QStyleOption *opt,
                                 const QTransform &transform, const QWidget *widget) const
{
    if (opt == nullptr || widget == nullptr || control.isNull())
        return;
    // The element's rectangle goes through the control's transform and then to pixels, the same
    // way its painting goes, so both agree when the component is turned or mirrored. A missing or
    // empty element leaves the button where it is.
    const auto place = [&](QAbstractButton *button, const QString &element) {
        const QRectF rect = m_resource->getElementRect(control.id(), element);
        if (rect.width() > 0 && rect.height() > 0)
            // Painting must not send move or resize events to the button.
            zvl_setWidgetDataRect(button, toQtDpi(transform.mapRect(rect), widget));
    };
    // Direct children alone, so a button of the same name inside a nested tool bar or tab bar is
    // not moved by the outer one.
    const auto buttons = widget->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (opt->type == QStyleOption::SO_ToolBar) {
        for (QAbstractButton *button : buttons) {
            // Qt gives its internal buttons these object names, and they are the one thing the
            // buttons are told apart by.
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                place(button, ResourceString::More);
        }
    } else if (opt->type == QStyleOption::SO_TabBarBase) {
        for (QAbstractButton *button : buttons) {
            if (button->objectName() == QLatin1String("ScrollLeftButton"))
                place(button, ResourceString::LeftButton);
            else if (button->objectName() == QLatin1String("ScrollRightButton"))
                place(button, ResourceString::RightButton);
        }
    }
}

// Paints a control that getMetaControl() has laid out, with the context filled in the same call.
// Nothing may lay out the same clone for another option in between, as the geometry lives in the
// clone.
void KXStylePrivate::paint(QPainter *painter, const KXMetaControl &control, const PaintContext &context,
                           const QStyleOption *opt, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (painter == nullptr || control.isNull())
        return;
    const QTransform current = painter->transform();
    // Where an animation tick repaints: the painter's offset; the clone
    // keeps the control's transform with it, which places the element.
    control.setPaintTranslate(fromQtDpi(QPointF(current.dx(), current.dy()), widget));
    const KXStylePainter designPainter(m_resource->tree(), q->isAnimationEnabled(), context);
    const qreal s = dpi(widget);
    // Before the painter is changed: the buttons are placed by the control's own transform, not by
    // the painter's.
    beforePaint(control, opt, control.transform, widget);
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    // The scale comes first and the control's transform is combined with it, so a point passes
    // through the control's transform, then the scale, then what the painter had. An offset of 20
    // units at a factor of 1.5 ends up 30 pixels away.
    painter->scale(s, s);
    painter->setTransform(control.transform, true);
    // Set after the transforms, so the rectangle is read in design units. Intersecting keeps a
    // clip the caller already had.
    if (context.clip)
        painter->setClipRect(context.rect, Qt::IntersectClip);
    designPainter.paint(painter, control.component(), QRegion(context.rect.toRect()));
    painter->restore();
}

// The counterpart of setPaintTranslate() in paint(): takes a changed rectangle in design units
// back to the widget's pixels and asks for an update there.
void KXStylePrivate::repaintWidget(QWidget *widget, const QPointF &translate, const QRectF &rect)
{
    if (widget == nullptr)
        return;
    // A window with our title bar repaints the bar; a plain top-level
    // widget is repainted itself (no title bar is made for it).
    if (widget->isWindow()) {
        if (WindowTitleBar *titleBar = WindowTitleBar::find(widget)) {
            // The bar's update gets the rectangle without the translation. One more pixel on each
            // side covers what rounding and smoothed edges may touch: 10, 10 with a size of 5 by 5
            // at a factor of 1.5 becomes 15, 15 with 8 by 8, and then 14, 14 with 10 by 10.
            titleBar->update(toQtDpi(rect, widget).adjusted(-1, -1, 1, 1));
            return;
        }
    }
    const QRect device = toQtDpi(rect.translated(translate), widget).adjusted(-1, -1, 1, 1);
    // A scroll area shows its content on the viewport, a widget of its own, which an update of the
    // area itself does not repaint.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->update(device);
    else
        widget->update(device);
}

// The most particular font wins: the option's own, then that of the style object when it is a
// widget, then the widget's, and at last the application's.
QFont KXStylePrivate::getPaintFont(const QStyleOption *opt, const QWidget *widget) const
{
    if (opt != nullptr && opt->version >= 1) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt))
            return item->font;
        if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(opt))
            return tool->font;
        if (const auto *view = qstyleoption_cast<const QStyleOptionViewItem *>(opt))
            return view->font;
        if (opt->type == GridHeaderStyleOption::Type)
            return static_cast<const GridHeaderStyleOption *>(opt)->font;
    }
    if (opt != nullptr && opt->styleObject != nullptr && opt->styleObject->isWidgetType())
        return static_cast<const QWidget *>(opt->styleObject)->font();
    if (widget != nullptr)
        return widget->font();
    return QApplication::font();
}

// Common step of the draw hooks. False means that the design has no such component and nothing was
// painted, so the caller can go on to the common style without drawing twice.
bool KXStylePrivate::paintElement(KXElements::ElementKind kind, int element, const QStyleOption *opt,
                                  QPainter *painter, const QWidget *widget, bool clip) const
{
    PaintContext context;
    // Handing over the context makes this a painting call, and its rectangle and font are filled
    // in on the way. The clip flag is set afterwards.
    const KXMetaControl control = getMetaControl(kind, widget, element, opt, &context);
    if (control.isNull())
        return false;
    context.clip = clip;
    paint(painter, control, context, opt, widget);
    return true;
}

// The common course: the element's component, else the hook replaced.
#define KX_HOOK(Hook, Option, Kind, Element)                                                                      \
    bool KXStylePrivate::Hook(const Option *opt, QPainter *painter, const QWidget *widget) const                  \
    {                                                                                                              \
        return paintElement(KXElements::Kind, Element, opt, painter, widget)                                       \
               || CommonStylePrivate::Hook(opt, painter, widget);                                                  \
    }

// The common style runs just when the design has no component, as || stops at the first true. The
// kind must fit the element, since the numbers of the three kinds overlap.
KX_HOOK(drawToolBar, QStyleOption, Control, QStyle::CE_ToolBar)
KX_HOOK(drawIndicatorToolBarSeparator, QStyleOption, Primitive, QStyle::PE_IndicatorToolBarSeparator)
KX_HOOK(drawPushButton, QStyleOption, Control, QStyle::CE_PushButton)
KX_HOOK(drawCheckBox, QStyleOption, Control, QStyle::CE_CheckBox)
KX_HOOK(drawRadionButton, QStyleOption, Control, QStyle::CE_RadioButton)
KX_HOOK(drawToggleSwitch, QStyleOption, Control, CommonStyle::CE_ToggleSwitch)
KX_HOOK(drawTabBarTab, QStyleOption, Control, QStyle::CE_TabBarTab)
KX_HOOK(drawMdiControls, QStyleOptionComplex, ComplexControl, QStyle::CC_MdiControls)
KX_HOOK(drawComboBox, QStyleOptionComplex, ComplexControl, QStyle::CC_ComboBox)
KX_HOOK(drawSpinBox, QStyleOptionComplex, ComplexControl, QStyle::CC_SpinBox)
KX_HOOK(drawScrollBar, QStyleOptionComplex, ComplexControl, QStyle::CC_ScrollBar)
KX_HOOK(drawGroupBox, QStyleOption, ComplexControl, QStyle::CC_GroupBox)
KX_HOOK(drawPanelMenu, QStyleOption, Primitive, QStyle::PE_PanelMenu)
KX_HOOK(drawMenuItem, QStyleOption, Control, QStyle::CE_MenuItem)
KX_HOOK(drawPanelMenuBar, QStyleOption, Primitive, QStyle::PE_PanelMenuBar)
KX_HOOK(drawMenuBarItem, QStyleOption, Control, QStyle::CE_MenuBarItem)
KX_HOOK(drawFrameDockWidget, QStyleOption, Primitive, QStyle::PE_FrameDockWidget)
KX_HOOK(drawHeader, QStyleOption, Control, QStyle::CE_Header)
KX_HOOK(drawHeaderSection, QStyleOption, Control, QStyle::CE_HeaderSection)

#undef KX_HOOK

bool KXStylePrivate::drawToolButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const
{
    // These buttons are elements of larger components (a dock title's float
    // and close, a tool bar's extension, a tab bar's scrollers).
    // Without that component the button paints as a tool button.
    static const struct
    {
        const char *name;
        KXElements::ElementKind kind;
        int element;
    } innerButtons[] = {
        {"qt_dockwidget_floatbutton", KXElements::Control, QStyle::CE_DockWidgetTitle},
        {"qt_dockwidget_closebutton", KXElements::Control, QStyle::CE_DockWidgetTitle},
        {"qt_toolbar_ext_button", KXElements::Control, QStyle::CE_ToolBar},
        {"ScrollLeftButton", KXElements::Primitive, QStyle::PE_FrameTabBarBase},
        {"ScrollRightButton", KXElements::Primitive, QStyle::PE_FrameTabBarBase},
    };
    if (widget != nullptr) {
        for (const auto &inner : innerButtons) {
            // The larger component belongs to the button's parent, so the parent is asked for.
            // When it exists, true is returned with nothing painted here: the parent's painting
            // shows the button, and beforePaint() has placed tool bar and tab bar buttons over it.
            if (widget->objectName() == QLatin1String(inner.name))
                return hasTemplate(inner.kind, inner.element, widget->parentWidget())
                       || CommonStylePrivate::drawToolButton(opt, painter, widget);
        }
    }
    return paintElement(KXElements::ComplexControl, QStyle::CC_ToolButton, opt, painter, widget)
           || CommonStylePrivate::drawToolButton(opt, painter, widget);
}

bool KXStylePrivate::drawPanelLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // A line edit shows raised in the design; the caller's option stays as
    // it is.
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt)) {
        QStyleOptionFrame copy = *frame;
        // Both the component and the common style get the changed copy, so the frame looks the
        // same whichever of them draws it.
        copy.state &= ~QStyle::State_Sunken;
        return paintElement(KXElements::Primitive, QStyle::PE_PanelLineEdit, &copy, painter, widget)
               || CommonStylePrivate::drawPanelLineEdit(&copy, painter, widget);
    }
    // An option that is not a frame option is passed on as it is, sunken state included.
    return paintElement(KXElements::Primitive, QStyle::PE_PanelLineEdit, opt, painter, widget)
           || CommonStylePrivate::drawPanelLineEdit(opt, painter, widget);
}

bool KXStylePrivate::drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // A combo box's popup is a menu of the design, when it has one.
    if (widget != nullptr && widget->inherits("QComboBoxPrivateContainer")
        && hasTemplate(KXElements::Primitive, QStyle::PE_PanelMenu, widget)) {
        // With the popup setting on and no mask on the container, nothing is drawn and the frame
        // counts as done. Otherwise the menu panel is painted as the frame.
        if (m_comboBoxPopup && widget->mask().isEmpty())
            return true;
        // The result is not needed, because drawPanelMenu() already falls back to the common style
        // by itself.
        drawPanelMenu(opt, painter, widget);
        return true;
    }
    // A tool tip's frame is part of its panel, a combo box list's part of
    // the popup's menu panel: drawn there when the document has them.
    if (widget != nullptr && (widget->inherits("QTipLabel") || widget->inherits("ToolTip"))
        && hasTemplate(KXElements::Primitive, QStyle::PE_PanelTipLabel, widget))
        return true;
    if (widget != nullptr && widget->inherits("QComboBoxListView")
        && hasTemplate(KXElements::Primitive, QStyle::PE_PanelMenu, widget))
        return true;
    return paintElement(KXElements::Control, QStyle::CE_ShapedFrame, opt, painter, widget)
           || CommonStylePrivate::drawShapedFrame(opt, painter, widget);
}

bool KXStylePrivate::drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // The cast gives null for a missing option as well as for one of another type, and the
    // component is then not tried.
    if (qstyleoption_cast<const QStyleOptionTabBarBase *>(opt) != nullptr
        && paintElement(KXElements::Primitive, QStyle::PE_FrameTabBarBase, opt, painter, widget))
        return true;
    return CommonStylePrivate::drawFrameTabBarBase(opt, painter, widget);
}

bool KXStylePrivate::drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt != nullptr && opt->type == QStyleOption::SO_DockWidget && opt->version >= 1
        && paintElement(KXElements::Control, QStyle::CE_DockWidgetTitle, opt, painter, widget))
        return true;
    return CommonStylePrivate::drawDockWidgetTitle(opt, painter, widget);
}

bool KXStylePrivate::drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const
{
    // The component is laid out for the whole window, so without the clip a window's title bar
    // would paint the frame below it as well.
    const bool clip = KXElements::windowTitleBarOption(opt, widget) != nullptr;
    return paintElement(KXElements::ComplexControl, QStyle::CC_TitleBar, opt, painter, widget, clip)
           || CommonStylePrivate::drawTitleBar(opt, painter, widget);
}

bool KXStylePrivate::drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // The title bar component paints the window's frame too.
    const bool clip = opt != nullptr && opt->type == QStyleOption::SO_Frame && opt->version > 100;
    // The clip leaves out the strip above the top margin, which drawTitleBar() paints from the
    // same kind of component. Other frame options are painted unclipped.
    return paintElement(KXElements::ComplexControl, QStyle::CC_TitleBar, opt, painter, widget, clip)
           || CommonStylePrivate::drawFrameWindow(opt, painter, widget);
}

bool KXStylePrivate::drawToolBoxTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // The tab shows on the tool box's own window colour; a copy carries it,
    // since the caller's option is not ours to change.
    if (const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(opt); tab != nullptr && widget != nullptr) {
        QStyleOptionToolBox copy = *tab;
        // The brush of the widget's current colour group is set for the active, inactive and
        // disabled groups alike, so the tab matches whichever group is read later.
        copy.palette.setBrush(QPalette::All, QPalette::Window, widget->palette().brush(QPalette::Window));
        return paintElement(KXElements::Control, QStyle::CE_ToolBoxTab, &copy, painter, widget)
               || CommonStylePrivate::drawToolBoxTab(&copy, painter, widget);
    }
    return paintElement(KXElements::Control, QStyle::CE_ToolBoxTab, opt, painter, widget)
           || CommonStylePrivate::drawToolBoxTab(opt, painter, widget);
}

bool KXStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *opt, QPainter *painter,
                                            const QWidget *widget) const
{
    // The document's scroll bar, when it has one; else the common style's
    // fading bar, not its plain one.
    return paintElement(KXElements::ComplexControl, QStyle::CC_ScrollBar, opt, painter, widget)
           || CommonStylePrivate::drawScrollBarTransient(opt, painter, widget);
}

bool KXStylePrivate::drawPanelItemViewRowFull(const QStyleOption *opt, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Another kind of option has no row to widen. It goes through the virtual drawPrimitive(), so
    // a derived style's override still applies, and the result is false.
    if (!isViewItemOption(opt)) {
        q->drawPrimitive(QStyle::PE_PanelItemViewRow, opt, painter, widget);
        return false;
    }
    // The row spans every column and scrolls with the view, so the pieces
    // painted under the cells of one row join into one background.
    QRectF row(0, 0, -1, -1);
    // Such an option brings the whole row in its rectangle, so no header is needed to work it out.
    if (opt->version > 100) {
        row = opt->rect;
    } else {
        const QHeaderView *header = nullptr;
        if (const auto *table = qobject_cast<const QTableView *>(widget))
            header = table->horizontalHeader();
        else if (const auto *tree = qobject_cast<const QTreeView *>(widget))
            header = tree->header();
        // The header's offset is how far the view is scrolled. Three columns of 100 pixels
        // scrolled by 40 give a row from -40 with a width of 300, whichever cell is being painted.
        if (header != nullptr)
            row = QRectF(-header->offset(), opt->rect.y(), header->length(), opt->rect.height());
    }
    QStyleOptionViewItem copy = *static_cast<const QStyleOptionViewItem *>(opt);
    // The copy gets the row's rectangle and the caller's option keeps the cell's, which the clip
    // below needs.
    copy.rect = row.toRect();
    PaintContext context;
    const KXMetaControl control = getPrimitive(widget, QStyle::PE_PanelItemViewRow, &copy, &context);
    if (control.isNull()) {
        // Named with its class to go past overrides in derived styles, straight to the common
        // style's drawing for the single cell.
        q->CommonStyle::drawPrimitive(QStyle::PE_PanelItemViewRow, opt, painter, widget);
        return true;
    }
    painter->save();
    // The component is laid out over the row, and the clip lets this cell's piece through. It must
    // be set before paint() scales the painter, as the cell's rectangle is in device pixels.
    painter->setClipRect(opt->rect, Qt::IntersectClip);
    paint(painter, control, context, &copy, widget);
    painter->restore();
    return true;
}

void KXStylePrivate::initStandardPalette(QPalette &palette) const
{
    CommonStylePrivate::initStandardPalette(palette);
    // Roles set in the design's palette win, and roles it leaves open come from the common style's
    // palette. That is why the common one has to be filled first.
    if (m_resource != nullptr)
        palette = m_resource->appPalette().resolve(palette);
}

// Starts from the common style's fonts and replaces the entries for which the design has a font.
// The keys are class names. A component may serve several classes, as the tool box item does for
// the box and its buttons.
QMap<QString, QFont> KXStylePrivate::getFontList() const
{
    QMap<QString, QFont> fonts = CommonStylePrivate::getFontList();
    if (m_resource == nullptr || !m_resource->isLoaded())
        return fonts;
    static const struct
    {
        QLatin1String component;
        const char *className;
    } table[] = {
        {ResourceString::QtTab, "QTabBar"},
        {ResourceString::QtMenuBarItem, "QMenuBar"},
        {ResourceString::QtMenuItem, "QMenu"},
        {ResourceString::QtPushButton, "QPushButton"},
        {ResourceString::QtCommandButton, "QCommandLinkButton"},
        {ResourceString::QtCheckBox, "QCheckBox"},
        {ResourceString::QtRadioButton, "QRadioButton"},
        {ResourceString::QtToolButton, "QToolButton"},
        {ResourceString::QtToolBoxItem, "QToolBoxButton"},
        {ResourceString::QtListViewItem, "QAbstractItemView"},
        {ResourceString::QtToolBoxItem, "QToolBox"},
        {ResourceString::QtComboBox, "QComboBox"},
        {ResourceString::QtLabel, "QLabel"},
        {ResourceString::QtLineEdit, "QLineEdit"},
        {ResourceString::QtSpinBox, "QAbstractSpinBox"},
        {ResourceString::QtProgressBar, "QProgressBar"},
        {ResourceString::QtHeaderSection, "QHeaderView"},
        {ResourceString::QtToolTip, "QTipLabel"},
        {ResourceString::ZarvelToggleSwitch, "Zarvel::ToggleSwitch"},
        {ResourceString::ZarvelRibbonButton, "Zarvel::RibbonButton"},
        {ResourceString::ZarvelRibbonTab, "Zarvel::RibbonTab"},
        {ResourceString::ZarvelRibbonSystemButton, "Zarvel::RibbonSystemButton"},
        {ResourceString::ZarvelRibbonKeyTip, "Zarvel::RibbonKeyTip"},
    };
    for (const auto &row : table) {
        QFont font;
        // A component without a font of its own leaves the common style's entry alone.
        if (!m_resource->getFont(row.component, font))
            continue;
        // No widget is needed, since the DPI cancels out in this conversion.
        font = toQtDpi(font, nullptr);
        // A font equal to the application's says nothing new, so it is left out of the map.
        if (font != QApplication::font())
            fonts.insert(QLatin1String(row.className), font);
    }
    return fonts;
}

// These parts are painted as part of a larger component (a menu bar's empty
// area by the menu bar, a combo box's label by the combo box): with such a
// component nothing more is drawn; without one the common style draws them,
// or they would vanish.
bool KXStylePrivate::drawMenuBarEmptyArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    return hasTemplate(KXElements::Primitive, QStyle::PE_PanelMenuBar, widget)
           || CommonStylePrivate::drawMenuBarEmptyArea(opt, painter, widget);
}

bool KXStylePrivate::drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    return hasTemplate(KXElements::Primitive, QStyle::PE_PanelMenu, widget)
           || CommonStylePrivate::drawFrameMenu(opt, painter, widget);
}

bool KXStylePrivate::drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // Unlike its neighbours it passes the option, so the item's own values can decide which
    // template is looked for. The answer by class is not used then.
    return hasTemplate(KXElements::Control, QStyle::CE_ItemViewItem, widget, opt)
           || CommonStylePrivate::drawPanelItemViewItem(opt, painter, widget);
}

bool KXStylePrivate::drawComboBoxLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    return hasTemplate(KXElements::ComplexControl, QStyle::CC_ComboBox, widget)
           || CommonStylePrivate::drawComboBoxLabel(opt, painter, widget);
}

// Asks for the shared template and not a clone, so the hooks can call it while painting without
// making anything for the widget.
bool KXStylePrivate::hasTemplate(KXElements::ElementKind kind, int element, const QWidget *widget,
                                 const QStyleOption *opt) const
{
    return !templateOf(kind, element, opt, widget).isNull();
}

KXStyle::KXStyle(KXStylePrivate &d)
    : CommonStyle(d)
{
}

KXStyle::~KXStyle() = default;

// The old clones are given back before loading, because their ids mean nothing to the next tree.
// They are gone even if loading fails; the result then is false and errorString() can be asked.
bool KXStyle::loadDesign(const QString &fileName)
{
    // Clones belong to the tree being replaced.
    kxd()->clearAll();
    return kxd()->resource()->load(fileName);
}

QString KXStyle::errorString() const
{
    return kxd()->resource()->errorString();
}

void KXStyle::setThemeName(const QString &name, bool force)
{
    // The name is set first in either case. With force the style is reset even if setting the name
    // returned false, for instance to apply the same theme again.
    if (kxd()->resource()->setThemeName(name) || force)
        reset();
}

QString KXStyle::themeName() const
{
    return kxd()->resource()->themeName();
}

// Setters store a different value and do nothing else: the owner re-polishes
// when it wants the change shown.
#define KX_SETTING(Type, getter, setter, member)                                                                   \
    Type KXStyle::getter() const { return kxd()->member; }                                                        \
    void KXStyle::setter(Type value)                                                                               \
    {                                                                                                              \
        if (kxd()->member != value)                                                                                \
            kxd()->member = value;                                                                                 \
    }

// A new scale factor needs no cache emptied: remembered measures are in design units, clones are
// laid out anew for each painting, and dpi() reads the member at each conversion.
KX_SETTING(qreal, scaleFactor, setScaleFactor, m_scaleFactor)
KX_SETTING(qreal, layoutHorizontalSpacing, setLayoutHorizontalSpacing, m_layoutHorizontalSpacing)
KX_SETTING(qreal, layoutVerticalSpacing, setLayoutVerticalSpacing, m_layoutVerticalSpacing)
KX_SETTING(qreal, windowFrameRadius, setWindowFrameRadius, m_windowFrameRadius)
KX_SETTING(bool, comboBoxPopup, setComboBoxPopup, m_comboBoxPopup)
KX_SETTING(bool, isMenuScrollable, setMenuScrollable, m_menuScrollable)
KX_SETTING(bool, menuDropShadow, setMenuDropShadow, m_menuDropShadow)
KX_SETTING(Qt::ToolButtonStyle, toolButtonStyle, setToolButtonStyle, m_toolButtonStyle)

#undef KX_SETTING
