// SPDX-License-Identifier: MIT
#include "kxstylepainter_p.h"
#include "kxresourcestring.h"
#include "kxstyleresource_p.h"

#include <ZarvelBase/dockstyleoption.h>
#include <ZarvelBase/ribbonstyleoption.h>
#include <ZarvelBase/styleoption.h>

#include <styleanimationengine.h>
#include <stylecomponent.h>
#include <styleobjectpaintinfo.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleshape.h>
#include <styletext.h>
#include <styletextpaintinfo.h>

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtWidgets/qcommandlinkbutton.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

using namespace kx;

// Paints a design component with a widget's live data in place of the document's own text and
// icon. fillContext turns a style option into a PaintContext, and must run before the painter is
// built, because the constructor copies the context's palette. The context itself is held by
// reference and has to outlive the painter. paintObject then wraps each object it is called for
// with the right palette group and mirroring and offers it to paintContent. Whatever paintContent
// declines goes to the base painter, by then with palette brushes already put into its paint info.
KXStylePainter::KXStylePainter(const IStyleObjectTree *tree, bool animationEnabled, const PaintContext &context)
    : StyleObjectPainter(tree)
    , m_context(context)
    , m_palette(context.palette)
{
    // The switch is set on the tree's engine, not on this painter, so it stays as set after the
    // painter is gone. A tree that is not a StyleObjectTree is left alone.
    if (const auto *full = dynamic_cast<const StyleObjectTree *>(tree)) {
        if (IStyleAnimationEngine *engine = full->animationEngine())
            engine->setEnabled(animationEnabled);
    }
}

KXStylePainter::~KXStylePainter() = default;

// Enabled decides before active: State_Active without State_Enabled gives Disabled, and
// State_Enabled alone gives Inactive.
static QPalette::ColorGroup groupOf(QStyle::State state)
{
    if ((state & QStyle::State_Enabled) && (state & QStyle::State_Active))
        return QPalette::Active;
    if (state & QStyle::State_Enabled)
        return QPalette::Inactive;
    return QPalette::Disabled;
}

// The palette role a theme colour stands for, by its name without group.
static bool linkedRole(const StyleObject *object, const QUuid &link, QPalette::ColorRole *role)
{
    // On false the role is left unwritten, so callers must test the result before they use it.
    if (link.isNull() || object->tree() == nullptr || object->tree()->getTheme() == nullptr)
        return false;
    const QString name = object->tree()->getTheme()->getColorName(link);
    // Without a group the name must have exactly two parts: "Palette/Base" gives Base, while
    // "Palette/Base/Active" is refused and the colour stays as the document has it.
    return KXStyleResource::parsePaletteColorName(name, role, nullptr, false);
}

void KXStylePainter::paintObject(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    if (painter == nullptr || object == nullptr)
        return;
    // The group is changed on a palette shared by the whole paint run, so it is put back at the
    // end; otherwise objects painted after this state would use its group.
    const QPalette::ColorGroup saved = m_palette.currentColorGroup();
    const bool isState = object->type() == StyleObjectID::ComponentStateType;
    if (isState) {
        // The component carries the QStyle state flags in its user property. The value -1 means
        // none were given and keeps the current group, while 0 has no enabled flag and selects
        // Disabled.
        const auto *component = castDerivedTo<StyleComponent>(object->parentObject());
        if (component != nullptr && component->userProperty() != -1)
            m_palette.setCurrentColorGroup(groupOf(QStyle::State(component->userProperty())));
    }
    // A component mirrored right to left keeps its writing and icons
    // readable: they are turned back within their own place. The painter
    // then lays the writing out right to left, so a text's leading edge
    // follows the direction.
    const bool turnBack = painter->worldTransform().determinant() < 0
                          && (object->type() == StyleObjectID::TextType
                              || (!m_context.iconElement.isEmpty() && object->name() == m_context.iconElement));
    // A negative determinant means the painter mirrors; rotation alone keeps it positive. After
    // the flip below it is positive again, so an object painted inside this one is not turned a
    // second time.
    if (turnBack) {
        const QRectF place = object->contentRect();
        painter->save();
        // Together with the scale this maps x to 2 * place.x() + width - x, a flip about the
        // centre of the place. With x 10 and width 40, the edges 10 and 50 change places and the
        // rectangle stays where it was.
        painter->translate(2 * place.x() + place.width(), 0);
        painter->scale(-1, 1);
        painter->setLayoutDirection(Qt::RightToLeft);
    }
    if (!paintContent(painter, object, region))
        StyleObjectPainter::paintObject(painter, object, region);
    if (turnBack)
        painter->restore();
    if (isState)
        m_palette.setCurrentColorGroup(saved);
}

// Returns true when the object is finished and the base painter must not touch it, even if nothing
// was drawn. On false the base painter takes over, and the brushes set here remain in the paint
// info.
bool KXStylePainter::paintContent(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    StyleAppearancePaintInfo *info = StyleAppearancePaintInfo::getAppearanceInfo(object);
    // Links and containers without appearance paint as the base painter says.
    if (appearance == nullptr || info == nullptr)
        return false;
    // This has to come before the brushes below are written, since a later update of the info
    // could replace them.
    StyleObjectPaintInfo::ensureInfo(object, StyleObjectPaintInfo::UpdatePolicy(7));
    QPalette::ColorRole role;
    // QPalette::Current resolves to the group paintObject chose for the state, so the same linked
    // colour differs between an enabled and a disabled component.
    if (linkedRole(object, appearance->getFill().colorLink(), &role))
        info->brush = m_palette.brush(QPalette::Current, role);
    // Only the pen's brush is exchanged; its width and line style stay those of the design.
    if (linkedRole(object, appearance->getStroke().color.colorLink(), &role))
        info->pen.setBrush(m_palette.brush(QPalette::Current, role));

    const QString &name = object->name();
    const auto *text = castDerivedTo<StyleText>(object);
    // The emptiness test keeps unnamed objects from matching a context that claims no text
    // element.
    if (!m_context.textElement.isEmpty() && name == m_context.textElement) {
        // A claimed element that is not a text is swallowed: nothing is drawn and the base painter
        // is not asked.
        if (text == nullptr)
            return true;
        auto *textInfo = static_cast<StyleTextPaintInfo *>(info);
        painter->save();
        beginPaint(painter, appearance);
        if (QTextDocument *document = m_context.textDocument) {
            painter->setFont(m_context.font);
            // Compared with the painter's font because setFont resolves the context's font against
            // the device. Setting a font makes the document lay itself out again, so it is done
            // only on a difference.
            if (document->defaultFont() != painter->font())
                document->setDefaultFont(painter->font());
            const QRectF content = object->contentRect();
            // Compared in whole units to avoid a new layout for tiny changes: a text width of 120
            // is kept for content 120.3 wide, but replaced for 120.6, which rounds to 121.
            if (std::lround(document->textWidth()) != std::lround(content.width()))
                document->setTextWidth(content.width());
            const Qt::Alignment alignment = Qt::Alignment(textInfo->alignment);
            if (document->defaultTextOption().alignment() != alignment)
                document->setDefaultTextOption(QTextOption(alignment));
            // The document draws from its own origin, so the painter moves to the content's corner
            // and the clip rectangle starts at 0, 0.
            painter->translate(content.topLeft());
            document->drawContents(painter, QRectF(0, 0, content.width(), content.height()));
        } else {
            QString shown = m_context.text;
            // Measured with the font it is painted with: without a font of
            // its own the option paints in the element's (design units),
            // not in the application's at the widget's scale.
            const QFont savedFont = textInfo->font;
            if (m_context.font != QFont())
                textInfo->font = m_context.font;
            if (m_context.elideMode != Qt::ElideNone) {
                const QRectF laidOut = StyleTextPaintInfo::calcPlainTextContent(
                    text, textInfo->font, QRectF(), shown, m_context.wordWrap, true);
                const qreal width = object->contentRect().width();
                // Text that fits is left whole: in content 100 wide, a layout of 130 is elided and
                // one of 100 is not.
                if (laidOut.width() > width) {
                    // With TextShowMnemonic the ampersand marking a shortcut letter is not
                    // measured as a visible character.
                    shown = QFontMetricsF(textInfo->font)
                                .elidedText(shown, m_context.elideMode, width,
                                            Qt::TextShowMnemonic | Qt::TextDontClip);
                }
            }
            textInfo->paintPlainText(painter, shown, region, m_context.wordWrap);
            // The paint info belongs to the object and outlives this call. Without this, a later
            // paint whose context has no font would use the one borrowed here.
            textInfo->font = savedFont;
        }
        endPaint(painter, appearance);
        painter->restore();
        return true;
    }
    // The description keeps the element's own font and always wraps, whatever the context's
    // wordWrap says.
    if (!m_context.descriptionElement.isEmpty() && name == m_context.descriptionElement) {
        if (text != nullptr) {
            painter->save();
            beginPaint(painter, appearance);
            static_cast<StyleTextPaintInfo *>(info)->paintPlainText(painter, m_context.description, region, true);
            endPaint(painter, appearance);
            painter->restore();
        }
        return true;
    }
    // With a null icon this is skipped, and the element is painted as the document designed it.
    if (!m_context.icon.isNull() && !m_context.iconElement.isEmpty() && name == m_context.iconElement) {
        const QRectF content = object->contentRect();
        // QIcon paints into whole units, so the position is rounded down and the size up: x 2.6
        // and width 15.2 become 2 and 16.
        const QRect target(int(std::floor(content.x())), int(std::floor(content.y())),
                           int(std::ceil(content.width())), int(std::ceil(content.height())));
        painter->save();
        beginPaint(painter, appearance);
        m_context.icon.paint(painter, target, Qt::AlignCenter, m_context.iconMode, m_context.iconState);
        endPaint(painter, appearance);
        painter->restore();
        return true;
    }
    return false;
}

static void textAndIcon(KXStylePainter::PaintContext &c)
{
    c.textElement = ResourceString::TextElement;
    c.iconElement = ResourceString::IconElement;
}

// The style's own option types are matched first by exact type and return at once; Qt's options
// follow in the cast chain. Fields that a branch does not set keep what the caller's context held,
// and a null option changes nothing.
void KXStylePainter::fillContext(PaintContext &c, const QStyleOption *opt, const QWidget *widget,
                                 StyleComponent *clone)
{
    if (opt == nullptr)
        return;
    const QStyle::State state = opt->state;
    // Disabled outranks selected, and selected outranks active: an enabled item that is both
    // selected and active gets the Selected icon.
    if (!(state & QStyle::State_Enabled))
        c.iconMode = QIcon::Disabled;
    else if (state & QStyle::State_Selected)
        c.iconMode = QIcon::Selected;
    else if (state & QStyle::State_Active)
        c.iconMode = QIcon::Active;
    else
        c.iconMode = QIcon::Normal;
    c.iconState = (state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    // Branches below may change single roles, which touches this copy and not the option's
    // palette.
    c.palette = opt->palette;

    switch (opt->type) {
    case TextStyleOption::Type:
        c.textElement = ResourceString::TextElement;
        c.text = static_cast<const TextStyleOption *>(opt)->text;
        return;
    case RibbonGroupStyleOption::Type: {
        const auto *group = static_cast<const RibbonGroupStyleOption *>(opt);
        textAndIcon(c);
        c.icon = group->icon;
        c.text = group->text;
        c.wordWrap = true;
        return;
    }
    case RibbonContextualTabOption::Type: {
        const auto *tab = static_cast<const RibbonContextualTabOption *>(opt);
        c.textElement = ResourceString::TextElement;
        c.text = tab->text;
        c.font = tab->font;
        // The tab's colour travels as the Highlight role, so shapes linked to that palette colour
        // take it on. It is set for all groups so that the state makes no difference.
        c.palette.setBrush(QPalette::All, QPalette::Highlight, tab->color);
        return;
    }
    case GridHeaderStyleOption::Type: {
        const auto *header = static_cast<const GridHeaderStyleOption *>(opt);
        textAndIcon(c);
        c.text = header->text;
        // When a document is given, paintContent draws it and uses neither the text nor the elide
        // mode.
        c.textDocument = header->textDocument;
        c.font = header->font;
        c.icon = header->icon;
        c.elideMode = header->textElideMode;
        // Transparent means no shade was asked for, and BrightText then stays as in the option's
        // palette.
        if (header->shadeColor != QColor(Qt::transparent))
            c.palette.setBrush(QPalette::All, QPalette::BrightText, header->shadeColor);
        return;
    }
    default:
        break;
    }
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
        textAndIcon(c);
        c.icon = button->icon;
        c.text = button->text;
        // The option has no description field, so it is read from the widget. For other widgets
        // the description element stays unclaimed.
        if (opt->version <= 100) {
            if (const auto *link = qobject_cast<const QCommandLinkButton *>(widget)) {
                c.descriptionElement = ResourceString::DescriptionElement;
                c.description = link->description();
            }
        }
    } else if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt)) {
        textAndIcon(c);
        c.text = tab->text;
        c.icon = tab->icon;
    } else if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt)) {
        textAndIcon(c);
        c.text = item->text;
        c.icon = item->icon;
        c.font = item->font;
    } else if (opt->type == QStyleOption::SO_Frame) {
        // A plain frame has neither text nor icon to give; claiming the text element keeps the
        // document's sample text from showing.
        if (opt->version <= 100)
            textAndIcon(c);
    } else if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(opt)) {
        // The text element stays claimed when the text is hidden: unclaimed
        // it would paint the document's own sample text.
        c.textElement = ResourceString::TextElement;
        if (bar->textVisible)
            c.text = bar->text;
    } else if (const auto *box = qstyleoption_cast<const QStyleOptionToolBox *>(opt)) {
        textAndIcon(c);
        c.text = box->text;
        c.icon = box->icon;
    } else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt)) {
        textAndIcon(c);
        c.text = header->text;
        c.icon = header->icon;
        if (const auto *v2 = qstyleoption_cast<const QStyleOptionHeaderV2 *>(opt))
            c.elideMode = v2->textElideMode;
    } else if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(opt)) {
        c.textElement = ResourceString::TextElement;
        c.text = dock->title;
        c.elideMode = Qt::ElideMiddle;
        // The higher version is what permits the cast to DockTitleBarStyleOption; a plain dock
        // option has no icon member.
        if (opt->version > 100) {
            c.iconElement = ResourceString::IconElement;
            c.icon = static_cast<const DockTitleBarStyleOption *>(opt)->icon;
        }
    } else if (const auto *view = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
        textAndIcon(c);
        c.icon = view->icon;
        c.text = view->text;
        c.elideMode = view->textElideMode;
        c.font = view->font;
        // This changes the clone itself, not the context, and reaches only the state active at
        // this moment, so the state must be chosen before this call. Only the brush's colour is
        // taken over.
        if (view->backgroundBrush != QBrush() && clone != nullptr) {
            auto *background = castDerivedTo<StyleShape>(clone->activeState() != nullptr
                                                             ? clone->activeState()->findChild(
                                                                   ResourceString::Background, Qt::CaseInsensitive,
                                                                   true)
                                                             : nullptr);
            if (auto *appearance = castDerivedTo<IStyleShapeAppearance>(background)) {
                StyleShapeFill fill;
                fill.setSolidColor(view->backgroundBrush.color());
                appearance->setFill(fill);
            }
        }
    } else if (opt->type == QStyleOption::SO_SpinBox) {
        textAndIcon(c);
    } else if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(opt)) {
        textAndIcon(c);
        c.text = tool->text;
        c.icon = tool->icon;
        c.font = tool->font;
        // A widget without this dynamic property yields an invalid variant, which reads as false.
        c.wordWrap = widget != nullptr && widget->property("wordWrap").toBool();
    } else if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt)) {
        textAndIcon(c);
        // An editable combo box shows its text in a line edit, so the claimed text element is left
        // empty here.
        if (!combo->editable) {
            c.text = combo->currentText;
            c.icon = combo->currentIcon;
        }
    } else if (const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(opt)) {
        textAndIcon(c);
        c.icon = title->icon;
        if ((title->subControls & QStyle::SC_TitleBarLabel) && (title->titleBarFlags & Qt::WindowTitleHint))
            c.text = title->text;
    } else if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(opt)) {
        textAndIcon(c);
        c.text = group->text;
    }
}
