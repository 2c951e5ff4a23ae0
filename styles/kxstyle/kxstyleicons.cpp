// SPDX-License-Identifier: MIT
#include "kxstyleicons.h"
#include "kxstyleicons_p.h"

#include <styleobject.h>
#include <styleobjectreader.h>
#include <styleobjectrenderer.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>

#include <cmath>
#include <limits>

using namespace kx;

// Loads a design document and hands out icons whose engine paints one of its components on demand.
// icon() finds the component in the tree held by the private object and gives a new renderer to a
// new engine, along with the aspect ratio mode and resizable flag as they stand at that moment.
// From then on the engine draws and measures through its own renderer. paint() selects the state,
// then sets the size or scale, then draws, because all of these are settings on that one renderer.
KXStyleIconsPrivate::KXStyleIconsPrivate(KXStyleIcons *q)
    : owner(q)
{ }

KXStyleIconsPrivate::~KXStyleIconsPrivate()
{
    delete document;
}

KXStyleIcons::KXStyleIcons(const QString &fileName)
    : d(std::make_unique<KXStyleIconsPrivate>(this))
{
    auto *tree = new StyleObjectTree;
    StyleObjectReader reader(tree);
    // The private object takes the tree only after a successful read, so document stays null on
    // failure; icon() and iconNames() test for that.
    if (reader.readFile(fileName))
        d->document = tree;
    else
        delete tree;
}

KXStyleIcons::~KXStyleIcons() = default;

QIcon KXStyleIcons::icon(const QString &iconName, const QString &themeName) const
{
    if (d->document == nullptr)
        return QIcon();
    // The theme is set on the shared tree before the renderer is made and stays set after the
    // call, so each later call sets it again, even for an empty name.
    d->document->getTheme()->setThemeNameLike(themeName);
    const StyleObject *components = d->document->getComponents();
    const StyleObject *component
        = components != nullptr ? components->findChild(iconName, Qt::CaseSensitive, false) : nullptr;
    if (component == nullptr)
        return QIcon();
    // QIcon takes ownership of the engine, and the engine deletes the renderer.
    return QIcon(new KXStyleIconEngine(new StyleObjectRenderer(component), d->aspectRatioMode, d->resizable));
}

QStringList KXStyleIcons::iconNames() const
{
    QStringList names;
    const StyleObject *components = d->document != nullptr ? d->document->getComponents() : nullptr;
    for (int i = 0, count = components != nullptr ? components->childCount() : 0; i < count; ++i)
        names.append(components->getChild(i)->name());
    return names;
}

Qt::AspectRatioMode KXStyleIcons::aspectRatioMode() const
{
    return d->aspectRatioMode;
}

void KXStyleIcons::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    d->aspectRatioMode = mode;
}

bool KXStyleIcons::isResizable() const
{
    return d->resizable;
}

void KXStyleIcons::setResizable(bool resizable)
{
    d->resizable = resizable;
}

// KXStyleIconEngine

KXStyleIconEngine::KXStyleIconEngine(StyleObjectRenderer *renderer, Qt::AspectRatioMode mode, bool resizable)
    : m_renderer(renderer)
    , m_aspectRatioMode(mode)
    , m_resizable(resizable)
{ }

KXStyleIconEngine::~KXStyleIconEngine()
{
    delete m_renderer;
}

void KXStyleIconEngine::selectState(QIcon::Mode mode, QIcon::State state) const
{
    static const QString normal = QStringLiteral("Normal");
    static const QString active = QStringLiteral("Active");
    static const QString selected = QStringLiteral("Selected");
    static const QString disabled = QStringLiteral("Disabled");
    static const QString on = QStringLiteral("On");
    const QString *word = &normal;
    // On wins over the mode: a checked, disabled icon looks for "On", not "Disabled".
    if (state == QIcon::On)
        word = &on;
    else if (mode == QIcon::Disabled)
        word = &disabled;
    else if (mode == QIcon::Active)
        word = &active;
    else if (mode == QIcon::Selected)
        word = &selected;
    int chosen = 0;
    for (int i = 0, count = m_renderer->itemCount(); i < count; ++i) {
        // A case-sensitive substring match: "Inactive" does not match "Active".
        if (m_renderer->itemName(i).contains(*word, Qt::CaseSensitive)) {
            chosen = i;
            break;
        }
    }
    // Set even without a match, so the state of an earlier paint does not linger.
    m_renderer->setItemIndex(chosen);
}

void KXStyleIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    selectState(mode, state);
    painter->save();
    painter->translate(QPointF(rect.topLeft()));
    if (m_resizable) {
        m_renderer->setSize(QSizeF(rect.width(), rect.height()));
    } else {
        // Cover the rectangle with the aspect ratio kept; the rest is clipped.
        const QSizeF original = m_renderer->originalSize();
        // The larger factor covers the rectangle: a 16x16 original in 32x24 gives 2 and 1.5, so it
        // is drawn at 32x32 and the lowest 8 rows are clipped. A width near zero gives 0 instead
        // of a division, and a height near zero reuses sx.
        const double sx = std::abs(original.width()) <= 1e-12 ? 0.0 : rect.width() / original.width();
        const double sy = std::abs(original.height()) <= 1e-12 ? sx : rect.height() / original.height();
        m_renderer->scale = std::max(0.0, std::max(sx, sy));
    }
    // Relative to the translated origin; intersecting keeps the caller's own clip.
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()), Qt::IntersectClip);
    m_renderer->paint(painter, QRegion());
    painter->restore();
}

QSize KXStyleIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const QSizeF scaled
        = m_renderer->originalSize().scaled(QSizeF(size), m_resizable ? m_aspectRatioMode : Qt::KeepAspectRatio);
    const auto toInt = [](double v) {
        const double r = std::round(v);
        // Casting an out-of-range double to int is undefined, so the ends are clamped. The negated
        // test also catches NaN, which fails every comparison.
        if (!(r > double(std::numeric_limits<int>::min())))
            return std::numeric_limits<int>::min();
        return r < double(std::numeric_limits<int>::max()) ? int(r) : std::numeric_limits<int>::max();
    };
    return QSize(toInt(scaled.width()), toInt(scaled.height()));
}

QPixmap KXStyleIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QIconEngine *KXStyleIconEngine::clone() const
{
    // Each engine deletes its renderer, so the copy needs one of its own.
    return new KXStyleIconEngine(new StyleObjectRenderer(m_renderer->objectID()), m_aspectRatioMode, m_resizable);
}

QString KXStyleIconEngine::iconName()
{
    return QIconEngine::iconName();
}
