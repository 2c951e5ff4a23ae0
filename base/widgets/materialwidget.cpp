// SPDX-License-Identifier: MIT
#include "materialwidget_p.h"

#include <imagecopy_p.h>
#include <qtprivate_p.h>
#include <zarveldpi.h>

#include <QtGui/qbackingstore.h>
#include <QtGui/qevent.h>
#include <QtGui/qpaintengine.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>

// Paints a material that blurs what lies behind the widget in its own window. On a paint, the
// shown part of the window's backing store is copied to backstageBuffer, blurred into blurredImage
// if needed, drawn, and covered by a repeating tile of tint and noise. Buffer and blur share
// bufferRect as their origin. This needs a store backed by a QImage; for any other the function
// below returns null and only the tint shows. The image belongs to the store. The effect class
// works the other way and writes rendered pixels back into the store.
QImage *ZvlPrivate::zvl_backingStoreImage(const QWidget *widget)
{
    QBackingStore *store = widget ? widget->backingStore() : nullptr;
    if (!store)
        return nullptr;
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
}

namespace
{
// One hook for the whole process; while it is null, BackgroundBlend shows the tint alone.
ZvlPrivate::BehindWindowPainter behindWindowPainter = nullptr;
} // namespace

void ZvlPrivate::setBehindWindowPainter(BehindWindowPainter painter)
{
    behindWindowPainter = painter;
}

const QImage &ZvlPrivate::zvl_acrylicNoise()
{
    // Loaded on the first call and shared by every material after that.
    static const QImage noise(QStringLiteral(":/res/acrylic_noise.png"));
    return noise;
}

namespace
{
QImage toPremultiplied(const QImage &image)
{
    // An image already in the right format is passed on without a copy of its pixels.
    return image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

MaterialWidget::MaterialWidget(QWidget *parent, Qt::WindowFlags f)
    : QWidget(parent, f)
    , zvl_d_MaterialWidget(new MaterialWidgetPrivate)
{
    Q_D(MaterialWidget);
    zvl_initializeDrawingResources();
    // Sibling widgets must stay alien so that the backing store holds what
    // lies behind the material.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    // An automatic fill would cover the pixels behind the widget before they are read.
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
    setBlendType(InAppBlend);
    // Built last, because the tile takes its tint from the background role set above.
    d->acrylicBrush = createAcrylicBrush();
}

MaterialWidget::~MaterialWidget()
{
}

MaterialWidget::BlendType MaterialWidget::blendType() const
{
    Q_D(const MaterialWidget);
    return d->blendType;
}

void MaterialWidget::setBlendType(BlendType type)
{
    Q_D(MaterialWidget);
    if (d->blendType == type)
        return;
    d->blendType = type;
    // A graphics effect on the widget is active in InAppBlend mode only.
    if (QGraphicsEffect *effect = graphicsEffect())
        effect->setEnabled(type == InAppBlend);
    update();
}

QColor MaterialWidget::tintColor() const
{
    Q_D(const MaterialWidget);
    // Transparent black stands for no tint, and the palette then gives the colour. The comparison
    // is exact, so white with zero alpha counts as a tint.
    if (d->tintColor == QColor(Qt::transparent))
        return palette().brush(backgroundRole()).color();
    return d->tintColor;
}

void MaterialWidget::setTintColor(const QColor &color)
{
    Q_D(MaterialWidget);
    // Stored before setPalette, because the palette change reaches changeEvent at once, and that
    // rebuilds the tile from tintColor().
    d->tintColor = color;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), color);
    setPalette(pal);
    update();
}

double MaterialWidget::tintOpacity() const
{
    Q_D(const MaterialWidget);
    return d->tintOpacity;
}

void MaterialWidget::setTintOpacity(double opacity)
{
    Q_D(MaterialWidget);
    if (d->tintOpacity == opacity)
        return;
    d->tintOpacity = opacity;
    // The opacities are baked into the tile, so a new value shows only once the tile is rebuilt.
    d->acrylicBrush = createAcrylicBrush();
    update();
}

double MaterialWidget::noiseOpacity() const
{
    Q_D(const MaterialWidget);
    return d->noiseOpacity;
}

void MaterialWidget::setNoiseOpacity(double opacity)
{
    Q_D(MaterialWidget);
    if (d->noiseOpacity == opacity)
        return;
    d->noiseOpacity = opacity;
    d->acrylicBrush = createAcrylicBrush();
    update();
}

QBrush MaterialWidget::createAcrylicBrush() const
{
    Q_D(const MaterialWidget);
    const QImage &noise = ZvlPrivate::zvl_acrylicNoise();
    // The tint is laid down first and the noise over it, each with its own opacity. The noise
    // fills as a texture, so it repeats when smaller than 64 pixels and is cut when larger.
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setOpacity(d->tintOpacity);
    p.fillRect(tile.rect(), tintColor());
    p.setOpacity(d->noiseOpacity);
    p.fillRect(tile.rect(), QBrush(noise));
    p.end();
    return QBrush(tile);
}

bool MaterialWidget::grabBackstageToBuffer(const QRegion &clip)
{
    Q_D(MaterialWidget);
    // Only the part of the widget its window shows has anything behind it:
    // a widget far larger than its window buffers no more than the window.
    const QRect visible = visibleRegion().boundingRect() & rect();
    const QSize nativeSize = zvl_toNativeDPI(visible.size(), this, true);
    // The native size is compared too, as a new screen scale changes it while the visible
    // rectangle stays the same. Dropping the blurred image makes paintBackground blur again even
    // if the copy below reports no change.
    if (d->bufferRect != visible || d->backstageBuffer.size() != nativeSize) {
        d->bufferRect = visible;
        d->backstageBuffer = QImage(nativeSize, QImage::Format_ARGB32_Premultiplied);
        d->backstageBuffer.fill(Qt::transparent);
        d->blurredImage = QImage();
    }
    const QImage *store = ZvlPrivate::zvl_backingStoreImage(this);
    // False means nothing new to blur, not failure; the fresh buffer stays transparent.
    if (!store || visible.isEmpty())
        return false;
    d->backstageBuffer.setDevicePixelRatio(store->devicePixelRatio());

    // The store covers the whole window, so reading needs window coordinates, while writing counts
    // from the visible corner. With the visible part starting at (0, 100), a rectangle at (10,
    // 120) lands at (10, 20) in the buffer, before scaling to native pixels.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    bool changed = false;
    for (const QRect &r : clip & visible) {
        const QRect source = zvl_toNativeDPI(r.translated(offset), this, true);
        const QImage part = toPremultiplied(store->copy(source));
        const QPoint target = zvl_toNativeDPI(r.topLeft() - visible.topLeft(), this, true);
        if (zvl_image_copy(d->backstageBuffer, target, part))
            changed = true;
    }
    return changed;
}

void MaterialWidget::setBackstageToWindow(const QImage &image, const QRegion &clip)
{
    QImage *store = ZvlPrivate::zvl_backingStoreImage(this);
    if (!store)
        return;
    // The image is in the widget's coordinates, and the offset moves it to the widget's place in
    // the window.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    auto converted = [store](const QImage &img) {
        return img.format() == store->format() ? img : img.convertToFormat(store->format());
    };
    // When the clip's bounding rectangle is the whole widget, the image goes over in one copy;
    // otherwise each rectangle is cut out and copied alone.
    if (clip.boundingRect() == rect()) {
        zvl_image_copy(*store, zvl_toNativeDPI(offset, this, true), converted(image));
        return;
    }
    for (const QRect &r : clip) {
        const QImage part = converted(image.copy(zvl_toNativeDPI(r, this, true)));
        zvl_image_copy(*store, zvl_toNativeDPI(offset + r.topLeft(), this, true), part);
    }
}

namespace
{
// The blur works on a quarter of the pixels; a blurred pixel takes its
// colour from this far around it (native pixels, a multiple of the scale).
constexpr int kBlurScale = 4;
// Counted in pixels of the reduced image: 24 there spans 24 × 4 = 96 native pixels, which stays
// within the reach of 128 below.
constexpr qreal kBlurRadius = 24.0;
constexpr int kBlurReach = 128;
} // namespace

void MaterialWidgetPrivate::blurArea(const QRect &nativeArea)
{
    const QImage &buffer = backstageBuffer;
    const QRect area = nativeArea & buffer.rect();
    // A new image starts transparent; otherwise the blur outside the area is kept from earlier
    // calls.
    if (blurredImage.size() != buffer.size() || blurredImage.format() != buffer.format()) {
        blurredImage = QImage(buffer.size(), buffer.format());
        blurredImage.fill(Qt::transparent);
    }
    blurredImage.setDevicePixelRatio(buffer.devicePixelRatio());
    lastBlurArea = area;
    if (area.isEmpty())
        return;
    // The source starts on the scaled grid of the whole buffer, so that a
    // part blurs as it would within the whole.
    QRect source = area.adjusted(-kBlurReach, -kBlurReach, kBlurReach, kBlurReach) & buffer.rect();
    // Rounds down to a multiple of 4: an area starting at 203 gives 203 - 128 = 75, and the source
    // starts at 72. Off the grid, a partial repaint would sample other pixels and show a seam.
    source.setLeft(source.left() - source.left() % kBlurScale);
    source.setTop(source.top() - source.top() % kBlurScale);
    QImage part = buffer.copy(source);
    // Scaling and drawing here count in native pixels, so the ratio must be 1.
    part.setDevicePixelRatio(1.0);
    // A part narrower than 4 pixels would divide to zero, so one pixel is the least.
    QImage small = part.scaled(qMax(1, part.width() / kBlurScale), qMax(1, part.height() / kBlurScale),
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (small.isNull())
        return;
    ZvlQtPrivate::blurImage(small, kBlurRadius, false);

    const qreal ratio = blurredImage.devicePixelRatio();
    // With a ratio of 1 the painter takes native coordinates. The inner block ends the painter
    // before the ratio is put back.
    blurredImage.setDevicePixelRatio(1.0);
    {
        QPainter p(&blurredImage);
        // The margin around the area was read only to feed the blur; its own surroundings are
        // missing, so it must not be written.
        p.setClipRect(area);
        // Replaces the old blur; blending over it would let earlier content shine through where
        // the new pixels are translucent.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(source.topLeft(), small.size() * kBlurScale), small);
    }
    blurredImage.setDevicePixelRatio(ratio);
}

void MaterialWidget::makeBlur()
{
    Q_D(MaterialWidget);
    // Blurs the buffer as it stands, without grabbing first and whether or not it changed.
    d->blurArea(d->backstageBuffer.rect());
}

QRect MaterialWidget::clipRect() const
{
    // QWidget answers this query with its rectangle cut by those of its ancestors.
    return inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
}

void MaterialWidget::paintBackground(QPainter *painter, const QRegion &clip)
{
    Q_D(MaterialWidget);
    // An empty clip means the whole widget, not nothing.
    const QRegion region = clip.isEmpty() ? QRegion(rect()) : clip;
    painter->setClipRegion(region);
    switch (d->blendType) {
    case BackgroundBlend:
        if (behindWindowPainter != nullptr)
            behindWindowPainter(painter, this);
        break;
    case InAppBlend: {
        // Only what is both exposed and shown is grabbed and blurred.
        const QRegion shown = region & visibleRegion();
        // Leaves the switch and not the method, so the tint is still laid on.
        if (shown.isEmpty())
            break;
        // The grab has to stand first: it updates bufferRect, which the next lines subtract, and
        // may clear blurredImage, which the second test then sees.
        if (grabBackstageToBuffer(shown) || d->blurredImage.isNull()) {
            const QRect part = shown.boundingRect().translated(-d->bufferRect.topLeft());
            d->blurArea(zvl_toNativeDPI(part, this, true));
        }
        for (const QRect &r : shown) {
            const QRect source = zvl_toNativeDPI(r.translated(-d->bufferRect.topLeft()), this, true);
            painter->drawImage(r, d->blurredImage, source);
        }
        break;
    }
    // Returns before the tint, so a disabled material paints nothing.
    case DisabledBlend: return;
    }
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
    // The clip set above limits the fill. Filling from the widget's own origin keeps the tiles
    // aligned between partial repaints.
    painter->fillRect(rect(), d->acrylicBrush);
    painter->restore();
}

void MaterialWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBackground(&painter, event->region());
}

void MaterialWidget::resizeEvent(QResizeEvent *)
{ }
void MaterialWidget::showEvent(QShowEvent *)
{ }
void MaterialWidget::hideEvent(QHideEvent *)
{ }

void MaterialWidget::changeEvent(QEvent *event)
{
    Q_D(MaterialWidget);
    // Needed both for a tint taken from the palette and for setTintColor, which does not rebuild
    // the tile itself.
    if (event->type() == QEvent::PaletteChange)
        d->acrylicBrush = createAcrylicBrush();
    QWidget::changeEvent(event);
}

MaterialWidgetEffect::MaterialWidgetEffect(MaterialWidget *widget)
    : QGraphicsEffect(nullptr)
    , m_widget(widget)
{ }

QRectF MaterialWidgetEffect::boundingRectFor(const QRectF &rect) const
{
    // The effect draws nothing outside its source, so the bounds do not grow.
    return rect;
}

void MaterialWidgetEffect::sourceChanged(ChangeFlags flags)
{
    QGraphicsEffect::sourceChanged(flags);
}

void MaterialWidgetEffect::draw(QPainter *painter)
{
    // The given painter serves only for its system clip; the result goes straight into the backing
    // store. The clip is in native window pixels and is brought to widget coordinates below.
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || !m_widget)
        return;
    const QPoint windowOffset = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    const QRegion region
        = zvl_fromNativeDPI(engine->systemClip(), m_widget, true).translated(-windowOffset) & m_widget->rect();
    if (region.isEmpty() || m_image.isNull())
        return;
    // Painting on the copy detaches it, so m_image stays free of the rendered content for the next
    // draw.
    QImage image = m_image;
    {
        QPainter p(&image);
        // The two offsets cancel: with the widget at (50, 40) and a region starting at (10, 5),
        // the target (60, 45) shifted back lands at (10, 5) in the image.
        p.translate(-windowOffset);
        m_widget->render(&p, region.boundingRect().topLeft() + windowOffset, QRegion(region.boundingRect()),
                         QWidget::DrawChildren);
    }
    m_widget->setBackstageToWindow(image, region);
}

void MaterialWidgetEffect::forceRenderSiblings(QWidget *widget, QPainter *painter, const QRegion &region)
{
    if (!widget || !painter)
        return;
    const QSize materialSize = widget->size();
    QWidget *current = widget;
    // Climbs to the window, since a sibling of any ancestor may overlap the material too.
    while (QWidget *parent = current->parentWidget()) {
        if (current->isWindow())
            break;
        const QObjectList &children = parent->children();
        const qsizetype index = children.indexOf(current);
        // Later children are stacked above earlier ones, so the search starts just after the
        // current one.
        for (qsizetype i = index + 1; i < children.size(); ++i) {
            QWidget *sibling = qobject_cast<QWidget *>(children.at(i));
            if (!sibling || !sibling->isVisible() || sibling->isWindow())
                continue;
            // The material's origin in the sibling; siblings of ancestors are
            // no ancestors of the material, so map through the screen.
            const QPoint offset = sibling->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
            // With the material at (100, 100) on the screen and the sibling at (80, 90), the
            // offset is (20, 10); the region is moved by it and cut to the material's size.
            const QRegion part = region.translated(offset) & QRect(offset, materialSize);
            if (part.isEmpty())
                continue;
            sibling->render(painter, -offset, part, QWidget::DrawChildren);
        }
        current = parent;
    }
}
