// SPDX-License-Identifier: MIT
#include "kxstyleresource_p.h"

#include <kxresourcestring.h>

#include <stylebasicshapes.h>
#include <styleobjectpaintinfo.h>
#include <styleobjectreader.h>
#include <styletext.h>
#include <styletextpaintinfo.h>
#include <styleobjecttheme.h>
#include <styleshapefill.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>
#include <QtWidgets/qwidget.h>

using namespace kx;

// Loads a design document into an object tree and answers a style's questions about it: component
// clones, element geometry, colours, fonts and the application palette. load must succeed first;
// until then the queries return null or fallback values. createComponent finds a component by name
// and clones it without a parent, which makes StyleObjectTreeEx build a StyleComponentRoot that
// knows its owner. animationUpdated climbs back to that root to tell the owner to repaint. Element
// look-ups go through getObjectByName, which searches only the active state of the component.
StyleComponentRoot::StyleComponentRoot(StyleObjectTree *tree)
    : StyleComponent(tree)
{
}

StyleComponentRoot::~StyleComponentRoot() = default;

// A plain pointer is enough, since the resource owns the tree; the tree needs it to emit
// repaintWidget.
StyleObjectTreeEx::StyleObjectTreeEx(KXStyleResource *resource)
    : m_resource(resource)
{
}

StyleObjectTreeEx::~StyleObjectTreeEx() = default;

// Keeps the rule that a parentless component in this tree is a StyleComponentRoot. The static
// casts in createComponent and animationUpdated rest on it. Components that have a parent, such as
// those of the document, are left to the base class.
StyleObject *StyleObjectTreeEx::createObject(const QUuid &uuid, const QUuid &classUuid, StyleObjectID::Type type,
                                             StyleObjectID parent, int index)
{
    // A parentless component is a clone made for one widget.
    if (type == StyleObjectID::ComponentType && parent.isNull())
        return adopt(new StyleComponentRoot(this), parent, -1);
    return StyleObjectTree::createObject(uuid, classUuid, type, parent, index);
}

// Returns true once the owner has been told. Objects outside a clone, and clones without an owner,
// are left to the base class.
bool StyleObjectTreeEx::animationUpdated(const StyleObject *object)
{
    const StyleObject *outer = nullptr;
    // The loop does not stop at the first component: one nested in another must report to the
    // outermost, which alone can be the root with an owner.
    for (const StyleObject *o = object; o != nullptr; o = getNode(o->parent())) {
        if (o->type() == StyleObjectID::ComponentType)
            outer = o;
    }
    if (outer == nullptr || !outer->parent().isNull())
        return StyleObjectTree::animationUpdated(object);
    const auto *root = static_cast<const StyleComponentRoot *>(outer);
    QObject *owner = root->owner();
    if (owner == nullptr)
        return StyleObjectTree::animationUpdated(object);
    if (owner->isWidgetType()) {
        // Two mappings in turn: from the object's units to the component's, then through the
        // root's paint transform.
        const QRectF inComponent = object->screenTransform(StyleObjectID(outer)).mapRect(object->unitedRect());
        const QRectF rect = root->paintTransform().mapRect(inComponent);
        Q_EMIT m_resource->repaintWidget(static_cast<QWidget *>(owner), root->paintTranslate(), rect);
    } else {
        // An owner that is not a widget gets an event instead of a rectangle. It is delivered
        // before sendEvent returns, so an event on the stack is enough.
        QEvent event(QEvent::StyleAnimationUpdate);
        QCoreApplication::sendEvent(owner, &event);
    }
    return true;
}

KXStyleResource::KXStyleResource() = default;

KXStyleResource::~KXStyleResource() = default;

// The old tree goes before the new one is read, so a failed load leaves no document at all, and
// ids handed out earlier must not be used after any load. The new tree is kept aside until it has
// been read completely.
bool KXStyleResource::load(const QString &fileName)
{
    // The cached ids point into the tree being dropped.
    m_nameCache.clear();
    m_tree.reset();
    auto tree = std::make_unique<StyleObjectTreeEx>(this);
    StyleObjectReader reader(tree.get());
    if (!reader.readFile(fileName)) {
        m_errorString = reader.errorString();
        if (m_errorString.isEmpty())
            m_errorString = QStringLiteral("%1: not a design document").arg(fileName);
        return false;
    }
    m_errorString.clear();
    m_tree = std::move(tree);
    return true;
}

bool KXStyleResource::setThemeName(const QString &name)
{
    return m_tree != nullptr && m_tree->getTheme()->setThemeNameLike(name);
}

QString KXStyleResource::themeName() const
{
    if (m_tree == nullptr)
        return QString();
    const StyleObjectTheme *theme = m_tree->getTheme();
    return theme->themeName(theme->currentTheme());
}

// The common guard of the queries: gives null without a document, for a null id and for a node
// that is not a component.
StyleComponent *KXStyleResource::componentOf(StyleObjectID id) const
{
    if (m_tree == nullptr || id.isNull())
        return nullptr;
    return castDerivedTo<StyleComponent>(m_tree->getNode(id));
}

// The names are tried in order of preference and the first that exists wins. The id is that of the
// document's own component, shared by its users, not of a clone.
StyleObjectID KXStyleResource::getComponent(const QList<QString> &names) const
{
    if (m_tree == nullptr)
        return StyleObjectID();
    const StyleObject *components = m_tree->getComponents();
    if (components == nullptr)
        return StyleObjectID();
    for (const QString &name : names) {
        auto it = m_nameCache.constFind(name);
        if (it == m_nameCache.constEnd()) {
            StyleObjectID found;
            // Only direct children are looked at, and of several with the same name the first is
            // taken.
            for (int i = 0; i < components->childCount(); ++i) {
                StyleObject *child = components->getChild(i);
                if (child->type() == StyleObjectID::ComponentType
                    && child->name().compare(name, Qt::CaseInsensitive) == 0) {
                    found = StyleObjectID(child);
                    break;
                }
            }
            // Misses are stored too, as a null id, so a name the document lacks is searched for
            // once per load. The key is the spelling given: "Button" and "button" make two entries
            // with the same result.
            it = m_nameCache.insert(name, found);
        }
        if (!it->isNull())
            return *it;
    }
    return StyleObjectID();
}

// The clone stays in the tree until deleteResource or the next load, so the caller has to hand the
// id back when it is done.
StyleObjectID KXStyleResource::createComponent(const QObject *owner, const QList<QString> &names) const
{
    StyleComponent *source = componentOf(getComponent(names));
    if (source == nullptr)
        return StyleObjectID();
    StyleObject *clone = m_tree->cloneObject(source, nullptr, -1, true, nullptr);
    // The cast below is valid only for a parentless component, so the result is checked before it.
    if (clone == nullptr || clone->type() != StyleObjectID::ComponentType || !clone->parent().isNull())
        return StyleObjectID();
    static_cast<StyleComponentRoot *>(clone)->setOwner(const_cast<QObject *>(owner));
    return StyleObjectID(clone);
}

// Pass ids from createComponent. The id of a shared component would remove it for its other users,
// while the name cache still held the id.
void KXStyleResource::deleteResource(StyleObjectID id)
{
    if (m_tree == nullptr || id.isNull())
        return;
    if (StyleObject *object = m_tree->getNode(id))
        m_tree->deleteObject(object);
}

// The names are compared case-sensitively after spaces are removed, so a colour called
// "Highlighted Text" matches "HighlightedText".
static const struct
{
    const char *name;
    QPalette::ColorRole role;
} paletteRoles[] = {
    {"WindowText", QPalette::WindowText},
    {"Button", QPalette::Button},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Dark", QPalette::Dark},
    {"Mid", QPalette::Mid},
    {"Text", QPalette::Text},
    {"BrightText", QPalette::BrightText},
    {"ButtonText", QPalette::ButtonText},
    {"Base", QPalette::Base},
    {"Window", QPalette::Window},
    {"Shadow", QPalette::Shadow},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"LinkVisited", QPalette::LinkVisited},
    {"AlternateBase", QPalette::AlternateBase},
    {"NoRole", QPalette::NoRole},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"Accent", QPalette::Accent},
};

// Reads names of the form Palette/role/group, or Palette/role without a group.
// "Palette/Highlighted Text/Disabled" gives HighlightedText and Disabled. The role is written
// before the group is checked, so on false the outputs must not be used. Either output may be
// null.
bool KXStyleResource::parsePaletteColorName(const QString &name, QPalette::ColorRole *role,
                                            QPalette::ColorGroup *group, bool withGroup)
{
    if (!name.startsWith(QLatin1String("Palette")))
        return false;
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part.remove(QLatin1Char(' '));
    // The first part is compared again because the prefix test also lets "PaletteX/Base" through.
    // The size check has to come first, as the parts are read by index.
    if (parts.size() != (withGroup ? 3 : 2) || parts.at(0) != QLatin1String("Palette"))
        return false;
    bool roleFound = false;
    for (const auto &entry : paletteRoles) {
        if (parts.at(1) == QLatin1String(entry.name)) {
            if (role != nullptr)
                *role = entry.role;
            roleFound = true;
            break;
        }
    }
    if (!roleFound)
        return false;
    if (!withGroup)
        return true;
    QPalette::ColorGroup g;
    if (parts.at(2) == QLatin1String("Active"))
        g = QPalette::Active;
    else if (parts.at(2) == QLatin1String("Disabled"))
        g = QPalette::Disabled;
    else if (parts.at(2) == QLatin1String("Inactive"))
        g = QPalette::Inactive;
    else
        return false;
    if (group != nullptr)
        *group = g;
    return true;
}

// Starts from a default palette and replaces only what the document names, so roles it does not
// mention keep their defaults.
QPalette KXStyleResource::appPalette() const
{
    QPalette palette;
    if (m_tree == nullptr)
        return palette;
    const StyleObjectTheme *theme = m_tree->getTheme();
    const int current = theme->currentTheme();
    // Which (group, role) entries the document itself set: a copied Active
    // brush never overwrites an explicit one, whichever came first.
    QSet<int> set;
    // Gives each pair its own number as long as roles stay below 64: Disabled (1) with Highlight
    // (12) becomes 76.
    auto key = [](QPalette::ColorGroup g, QPalette::ColorRole r) { return int(g) * 64 + int(r); };
    auto put = [&](QPalette::ColorGroup g, QPalette::ColorRole r, const QBrush &brush, bool explicitly) {
        if (!explicitly && set.contains(key(g, r)))
            return;
        palette.setBrush(g, r, brush);
        set.insert(key(g, r));
    };
    for (int i = 0; i < theme->colorCount(); ++i) {
        const StyleObjectThemeColor color = theme->getColor(i);
        QPalette::ColorRole role;
        QPalette::ColorGroup group;
        if (!parsePaletteColorName(color.name, &role, &group))
            continue;
        // A colour may have fewer values than there are themes: with current 1 and a single value
        // it is not defined. An Active colour then falls back to value 0, while one of another
        // group is skipped, which leaves room for the copy of Active.
        const bool defined = current >= 0 && current < color.values.size();
        if (!defined && group != QPalette::Active)
            continue;
        const StyleShapeFill fill = defined ? color.values.at(current).fill : theme->getColorValue(i, 0).fill;
        const QBrush brush = fill.toBrushQt(QSizeF(30, 30), m_tree.get());
        put(group, role, brush, true);
        if (group == QPalette::Active) {
            put(QPalette::Inactive, role, brush, false);
            put(QPalette::Disabled, role, brush, false);
        }
    }
    return palette;
}

// Without a document or a font named "Application" this is a default QFont, which stands for the
// application's font.
QFont KXStyleResource::appFont() const
{
    if (m_tree == nullptr)
        return QFont();
    const StyleObjectTheme *theme = m_tree->getTheme();
    const int index = theme->getFontIndex(QStringLiteral("Application"));
    if (index < 0)
        return QFont();
    return theme->getThemeFont(index, theme->currentTheme()).toFontQt();
}

namespace
{

// The negative size says that there is no element, as opposed to an empty one.
// getContentFrameMargins recognises the value by it.
const QRectF noRect(0, 0, -1, -1);

// The rectangle of an element of a component in the component's units.
QRectF mappedUp(const StyleObject *element, const StyleComponent *component, const QRectF &rect)
{
    return element->screenTransform(StyleObjectID(const_cast<StyleComponent *>(component))).mapRect(rect);
}

} // namespace

// Since only the active state is searched, the same id and name can give another element, or none,
// after the state changes.
StyleShape *KXStyleResource::getObjectByName(StyleObjectID id, const QString &name, bool recursive) const
{
    const StyleComponent *component = componentOf(id);
    const StyleComponentState *state = component != nullptr ? component->activeState() : nullptr;
    if (state == nullptr)
        return nullptr;
    return castDerivedTo<StyleShape>(state->findChild(name, Qt::CaseInsensitive, recursive));
}

QRectF KXStyleResource::getElementRect(StyleObjectID id, const QString &name) const
{
    const StyleShape *element = getObjectByName(id, name, true);
    // A hidden element counts as missing here, unlike in getElementClickRect and getContentFrame.
    if (element == nullptr || !element->isVisible())
        return noRect;
    return mappedUp(element, componentOf(id), element->contentRect());
}

QRectF KXStyleResource::getElementsRect(StyleObjectID id, const QList<QString> &names) const
{
    QRectF united;
    for (const QString &name : names)
        united = united.united(getElementRect(id, name));
    return united;
}

// The rectangle is in the component's units. For an element merely moved by (10, 5), the rectangle
// (20, 20, 30, 10) maps to (10, 15, 30, 10), and its translation becomes (20, 20).
void KXStyleResource::setElementRect(StyleObjectID id, const QString &name, const QRectF &rect) const
{
    StyleShape *element = getObjectByName(id, name, true);
    if (element == nullptr)
        return;
    const QTransform up = element->screenTransform(id);
    const QRectF mapped = up.inverted().mapRect(rect);
    element->beginUpdate();
    // The content is placed at the origin so that the position is held by the translation alone;
    // otherwise the offset would count twice.
    element->setContentRect(QRectF(QPointF(0, 0), mapped.size()), ContentFromCanonical);
    element->setTranslate(element->translate() + mapped.topLeft());
    element->endUpdate();
}

QRectF KXStyleResource::getElementClickRect(StyleObjectID id, const QString &name) const
{
    const StyleShape *element = getObjectByName(id, name, true);
    // An all-zero rectangle, not noRect: united() ignores a null rectangle, so in getClickRect a
    // missing indicator leaves the focus rectangle as it is.
    if (element == nullptr)
        return QRectF(0, 0, 0, 0);
    // A button drawn around a smaller hit area of the same name.
    const StyleObject *target = element;
    if (const StyleObject *inner = element->findChild(name, Qt::CaseInsensitive, false))
        target = inner;
    return mappedUp(target, componentOf(id), target->contentRect());
}

// Accepts any shape's id, not just a component's; (-1, -1) means no size is known.
QSizeF KXStyleResource::getSize(StyleObjectID id) const
{
    if (m_tree == nullptr || id.isNull())
        return QSizeF(-1, -1);
    const StyleShape *shape = castDerivedTo<StyleShape>(m_tree->getNode(id));
    return shape != nullptr ? shape->canonicalSizeEffective() : QSizeF(-1, -1);
}

// The first of the three elements that exists works out the size around the contents. Without a
// component the contents come back unchanged; without any of the elements the component's own size
// is used and the contents are ignored.
QSizeF KXStyleResource::sizeFromContents(StyleObjectID id, const QSizeF &contents) const
{
    StyleComponent *component = componentOf(id);
    if (component == nullptr)
        return contents;
    for (const QLatin1String name : {ResourceString::ContentFrame, ResourceString::TextElement,
                                     ResourceString::Content}) {
        if (StyleShape *element = getObjectByName(id, name, true))
            return element->sizeFromContents(contents, component).size();
    }
    return component->canonicalSizeEffective();
}

QRectF KXStyleResource::getContentRect(StyleObjectID id) const
{
    const StyleShape *element = getObjectByName(id, ResourceString::TextElement, true);
    if (element == nullptr)
        element = getObjectByName(id, ResourceString::Content, true);
    if (element == nullptr)
        return noRect;
    // The bounds grow by half a unit on each side: (10, 10, 20, 8) becomes (9.5, 9.5, 21, 9).
    return mappedUp(element, componentOf(id), element->boundingRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
}

QRectF KXStyleResource::getIndicatorRect(StyleObjectID id) const
{
    return getElementClickRect(id, ResourceString::CheckIndicator);
}

QRectF KXStyleResource::getClickRect(StyleObjectID id) const
{
    const QRectF focus = getFocusRect(id);
    const QRectF indicator = getIndicatorRect(id);
    // A missing focus rectangle must not enter the union, where its place at the origin could
    // stretch the result.
    if (focus.width() > 0 && focus.height() > 0)
        return focus.united(indicator);
    return indicator;
}

QRectF KXStyleResource::getContentFrame(StyleObjectID id) const
{
    const StyleShape *element = getObjectByName(id, ResourceString::ContentFrame, true);
    if (element == nullptr)
        return noRect;
    return mappedUp(element, componentOf(id), element->contentRect());
}

// The margins are the distances from the component's edges to the frame. With content 100 by 30
// and a frame at (4, 3) sized 90 by 20 they are 4, 3, 6 and 7. Without a frame they are zero;
// without a component they are all -1.
QMarginsF KXStyleResource::getContentFrameMargins(StyleObjectID id) const
{
    const StyleComponent *component = componentOf(id);
    if (component == nullptr)
        return QMarginsF(-1, -1, -1, -1);
    const QRectF content = component->contentRect();
    const qreal w = content.width(), h = content.height();
    QRectF frame = getContentFrame(id);
    // qFuzzyCompare is no use against zero, so the zero coordinates of noRect need a test of their
    // own.
    const auto fuzzyZero = [](qreal v) { return qAbs(v) <= 1e-12; };
    if (fuzzyZero(frame.x()) && fuzzyZero(frame.y()) && qFuzzyCompare(frame.width(), -1.0)
        && qFuzzyCompare(frame.height(), -1.0))
        frame = QRectF(0, 0, w, h);
    return QMarginsF(frame.x(), frame.y(), w - (frame.x() + frame.width()), h - (frame.y() + frame.height()));
}

// Returns (-1, -1) when there is no text to measure with and (0, 0) when the text is hidden, so
// callers can tell the two apart.
QSizeF KXStyleResource::calcContentSize(StyleObjectID id, const QFont &font, const QString &text,
                                        bool wordWrap) const
{
    StyleShape *element = getObjectByName(id, ResourceString::TextElement, true);
    if (element == nullptr)
        return QSizeF(-1, -1);
    // A hidden ancestor hides the text as well, so the whole chain of parents is checked.
    for (const StyleObject *o = element; o != nullptr; o = o->parentObject()) {
        const StyleShape *shape = castDerivedTo<StyleShape>(o);
        if (shape != nullptr && !shape->isVisible())
            return QSizeF(0, 0);
    }
    const auto *textObject = castDerivedTo<StyleText>(element);
    if (textObject == nullptr)
        return QSizeF(-1, -1);
    QRectF rect(0, 0, 0, 0);
    const StyleTextFrame &frame = textObject->getFrame();
    // In this rectangle -1 marks the side left open: AutoHeight fixes the width and AutoWidth the
    // height. Other frame types keep 0 by 0.
    if (frame.type == StyleTextFrame::AutoHeight) {
        rect.setWidth(frame.width);
        rect.setHeight(-1);
    } else if (frame.type == StyleTextFrame::AutoWidth) {
        // A negative frame height means none is set, and the element's present height is used.
        rect.setHeight(frame.height < 0 ? element->contentRect().height() : frame.height);
        rect.setWidth(-1);
    }
    StyleObjectPaintInfo::ensureInfo(element, StyleObjectPaintInfo::UpdatePolicy(7));
    // Empty text is measured with sample letters to keep the height of a line, and its width is
    // then set to 0.
    const QString laidOut = text.isEmpty() ? QStringLiteral("Hg") : text;
    QSizeF size = StyleTextPaintInfo::calcPlainTextContent(textObject, font, rect, laidOut, wordWrap, true).size();
    if (text.isEmpty())
        size.setWidth(0);
    return size;
}

// The frame must be wide enough for its stroke and its bottom corners: a stroke of 1 with radii 8
// and 6 gives 8. A transparent stroke counts as 0, and a missing frame gives 0.
qreal KXStyleResource::getWindowFrameSize(StyleObjectID id) const
{
    const StyleShape *element = getObjectByName(id, ResourceString::FrameElement, true);
    const auto *appearance = castDerivedTo<IStyleShapeAppearance>(const_cast<StyleShape *>(element));
    if (appearance == nullptr)
        return 0;
    const StyleShapeStroke &stroke = appearance->getStroke();
    const qreal w = stroke.color.isTransparent() ? 0.0 : stroke.width;
    if (const auto *rect = castDerivedTo<StyleRect>(const_cast<StyleShape *>(element))) {
        const StyleShapeCorners &corners = rect->radiusCorners();
        return qMax(qMax(0.0, w), qMax(corners.bottomLeft, corners.bottomRight));
    }
    return qMax(0.0, w);
}

// The fill comes first; the stroke is asked only when the fill is transparent. If neither shows,
// the colour is invalid, which callers can test with isValid().
QColor KXStyleResource::getColor(StyleObjectID id, const QString &name) const
{
    StyleShape *element = getObjectByName(id, name, true);
    const auto *appearance = castDerivedTo<IStyleShapeAppearance>(element);
    if (appearance == nullptr)
        return QColor();
    const StyleShapeFill *fill = nullptr;
    if (!appearance->getFill().isTransparent())
        fill = &appearance->getFill();
    else if (!appearance->getStroke().color.isTransparent())
        fill = &appearance->getStroke().color;
    if (fill == nullptr)
        return QColor();
    const QBrush brush = fill->toBrushQt(QSizeF(10, 10), m_tree.get());
    if (brush == QBrush())
        return QColor();
    QColor color = brush.color();
    // The element's opacity is folded into the alpha: a half-transparent colour on an element with
    // opacity 0.5 ends at 0.25.
    color.setAlphaF(color.alphaF() * appearance->opacity());
    return color;
}

// The font is reset first, so on false the caller's earlier value is gone. It is read from the
// document's shared component, so no clone is needed.
bool KXStyleResource::getFont(const QString &componentName, QFont &font) const
{
    font = QFont();
    const StyleObject *text = getObjectByName(getComponent({componentName}), ResourceString::TextElement, true);
    const auto *textObject = castDerivedTo<StyleText>(text);
    if (textObject == nullptr)
        return false;
    font = textObject->font().toFontQt();
    return true;
}
