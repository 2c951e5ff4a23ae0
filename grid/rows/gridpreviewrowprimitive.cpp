// SPDX-License-Identifier: MIT
#include "gridpreviewrowprimitive.h"

#include "gridrowlayoutitem.h"
#include "gridrowlayoutitem_p.h"

#include <graphiccontrol.h>
#include <graphiccontrol_p.h>
#include <graphicpainthelpers.h>
#include <gridbase.h>
#include <gridcelloption.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridheaderrowlengths_p.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <gridvieworientation_p.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qevent.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

namespace
{
const GridViewOptions *previewOptions(const GridViewBase *view)
{
    return view ? view->options() : nullptr;
}

// Without a view or options the preview counts as always expanded, so the callers need no null
// test of their own.
GridViewLayoutOptions::PreviewRowExpandStyle previewStyle(const GridViewBase *view)
{
    const GridViewOptions *options = previewOptions(view);
    return options ? options->previewRowExpandStyle() : GridViewLayoutOptions::PreviewKeepExpanded;
}

double previewZoom(const GridViewBase *view)
{
    const GridViewOptions *options = previewOptions(view);
    return options ? options->zoomFactor() : 1.0;
}

int zoomedRound(int value, double zoom)
{
    return int(std::lround(value * zoom));
}

// The strip's caption and the vertical group text run upwards.
QRect turnedRect(const QRect &rect)
{
    // After rotate(-90) a point (x, y) is drawn at (y, -x), so this gives the rectangle that lands
    // on rect once the painter has turned. The -1 is there because QRect edges name whole pixels:
    // left 10, top 20, 30 wide and 40 high becomes left -60, top 10, 40 wide and 30 high.
    return QRect(QPoint(-rect.bottom() - 1, rect.left()), QPoint(-rect.top() - 1, rect.right()));
}

QString emptyPreviewText()
{
    return QStringLiteral("<b><font color='#FF0000'>Preview is empty.</font></b>");
}
} // namespace

// --- preview row ------------------------------------------------------------------

GridTablePreviewRowPrimitive::GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                                           GridRowLayoutItem *item)
    : GridTableCellPrimitiveAbstract(view, parent, GridRowLayoutItemPrivate::cellRowOf(item), nullptr)
    , m_document(new QTextDocument)
{
    setId(GridPreviewRowKind);
    // No document margin: paintContent() insets the text itself, and link lookup relies on the
    // text starting exactly at the corner of m_textRect.
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    // The button starts as a child of the preview but may later be moved under the first cell, so
    // its parent can differ from the preview it toggles.
    m_button = new GridPreviewExpandButtonPrimitive(this, this);
}

GridTablePreviewRowPrimitive::~GridTablePreviewRowPrimitive()
{
    // The button may sit in the first cell, which is not ours to delete.
    if (m_button && m_button->parentGP() != this)
        delete m_button;
    // The document was created without a parent, so nothing else deletes it.
    delete m_document;
}

int GridTablePreviewRowPrimitive::calculateSize(GridViewBase *view, const GridRow &row, int lineWidth)
{
    const GridViewOptions *options = previewOptions(view);
    if (!options)
        return 0;
    return zvl_preview_row_length(options->previewRowExpandStyle(), view->isPreviewRowExpanded(row),
                                  options->previewRowHeight(), options->zoomFactor(), lineWidth);
}

GridRowLayoutItem *GridTablePreviewRowPrimitive::layoutItem() const
{
    return GridRowLayoutItemPrivate::itemOf(rowItem());
}

bool GridTablePreviewRowPrimitive::horizontal() const
{
    return zvl_rows_run_down(view());
}

bool GridTablePreviewRowPrimitive::isExpanded() const
{
    // In this style the stored state of the row is not consulted.
    if (previewStyle(view()) == GridViewLayoutOptions::PreviewKeepExpanded)
        return true;
    const GridViewBase *v = view();
    return v && v->isPreviewRowExpanded(gridRow());
}

void GridTablePreviewRowPrimitive::setExpanded(bool expanded)
{
    GridViewBase *v = view();
    const GridRow row = gridRow();
    // The expanded state lives in the view, per row, and not in this primitive; a call that
    // changes nothing stops here and does not reach the view.
    if (!v || !row.isValid() || isExpanded() == expanded)
        return;
    v->setPreviewRowExpanded(row, expanded);
}

GridPreviewExpandButtonPrimitive *GridTablePreviewRowPrimitive::expandButton() const
{
    return m_button;
}

void GridTablePreviewRowPrimitive::takeBackExpandButton()
{
    // Does nothing when the button is already here, so it can be called more than once.
    if (!m_button || m_button->parentGP() == this)
        return;
    m_button->setParentGP(this);
    m_button->setVisibility(false);
}

QTextDocument *GridTablePreviewRowPrimitive::textDocument() const
{
    return m_document;
}

QPoint GridTablePreviewRowPrimitive::translateMouseToTextDocument(const QPoint &pos) const
{
    // Undoes the offset the text was painted with: a content point of (50, 40) with the text at
    // (3, 3) is (47, 37) in the document.
    return contentPos(pos) - m_textRect.topLeft();
}

QString GridTablePreviewRowPrimitive::anchorAt(const QPoint &pos) const
{
    // m_textRect starts out invalid and is filled in by paintContent(), so no link is found before
    // the text has been painted once.
    if (widget() || !m_textRect.isValid() || !m_textRect.contains(contentPos(pos)))
        return QString();
    return m_document->documentLayout()->anchorAt(translateMouseToTextDocument(pos));
}

void GridTablePreviewRowPrimitive::updateLayout()
{
    const GridViewLayoutOptions::PreviewRowExpandStyle style = previewStyle(view());
    const bool across = horizontal();
    const int indent = ZvlGridPreviewWidgetIndent;
    if (!m_button)
        return;
    // An always expanded preview has nothing to toggle: the button is hidden and given an invalid
    // rectangle, and the content gets the same indent on all four sides.
    if (style == GridViewLayoutOptions::PreviewKeepExpanded) {
        m_button->setVisibility(false);
        m_button->setRect(QRect(0, 0, -1, -1));
        setMargins(indent, indent, indent, indent);
        return;
    }
    m_button->setVisibility(true);
    // Asked for on each layout, because the hint depends on the zoom, the style and, for the text
    // button, the caption.
    const QSize hint = m_button->sizeHint();
    if (style == GridViewLayoutOptions::PreviewExpandTextButton) {
        // The scene mirrors the rectangle: lay out left to right.
        m_button->setRect(QStyle::alignedRect(Qt::LeftToRight,
                                              across ? Qt::AlignHCenter | Qt::AlignBottom
                                                     : Qt::AlignRight | Qt::AlignVCenter,
                                              hint, boundedRect()));
        // A hosted widget never covers the button.
        if (across)
            setMargins(indent, 0, indent, m_button->height());
        else
            setMargins(0, indent, m_button->width(), indent);
        return;
    }
    setMargins(indent, indent, indent, indent);
    // The button sits in the first cell's extra indent: the row lays it
    // there (it knows the cell); a button still with us waits hidden.
    if (m_button->parentGP() == this) {
        // Hidden rather than placed, since there is no cell yet to take the position from.
        m_button->setVisibility(false);
        return;
    }
    if (auto *cell = dynamic_cast<GridTableCellPrimitive *>(m_button->parentGP())) {
        // The area is narrowed to the extra indent and the button set against its far edge: with
        // an extra indent of 20 and a button 17 wide, it starts 3 pixels in.
        QRect area = cell->boundedRect();
        const int extra = cell->extraLeftIndent();
        if (across)
            area.setWidth(std::max(0, extra));
        else
            area.setHeight(std::max(0, extra));
        m_button->setRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, hint, area));
    }
}

void GridTablePreviewRowPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    if (widget()) {
        GridTableCellPrimitiveAbstract::mouseMoveEvent(pos, event);
        return;
    }
    // Runs on each move, so the hand goes away again as soon as the pointer leaves a link.
    setCursor(anchorAt(pos).isEmpty() ? QCursor() : QCursor(Qt::PointingHandCursor));
}

void GridTablePreviewRowPrimitive::loadData()
{
    // Cleared before the host is called, so a dirty mark set again by its handler is not wiped
    // out.
    clearDataDirty();
    const GridRow row = gridRow();
    // A guarded pointer, because the signal below runs host code that may delete the view; it
    // turns null then, and is tested after each such call.
    QPointer<GridViewBase> v = view();
    if (!row.isValid() || !v)
        return;
    // The arguments start with the current widget, so a host that marks them handled without
    // changing it keeps that widget.
    PreviewRowArgs args(row, widget());
    GraphicControl::Watch self(this);
    Q_EMIT v->previewRowChanged(&args);
    // The host may have taken the view, the grid or this row away.
    if (!v || !self.alive())
        return;
    QWidget *previous = widget();
    if (args.isHandled()) {
        QWidget *next = args.widget();
        // The new widget is set before the old one is deleted, so the primitive never holds a
        // deleted widget. Handing back the same widget must skip the delete, or the one in use
        // would be destroyed.
        if (next != previous) {
            if (next)
                next->setAttribute(Qt::WA_NoSystemBackground);
            setWidget(next);
            delete previous;
        }
    } else if (previous) {
        // An event left unhandled means the host no longer wants a widget here: the old one is
        // detached, then deleted, and the row falls back to text.
        setWidget(nullptr);
        delete previous;
    }
    // Handing the widget over moves focus, and deleting the old one tells
    // its watchers: either reaches the host, which may end the row.
    if (!v || !self.alive() || widget())
        return;
    QString text;
    const GridModelController *controller = v->modelController();
    // The text comes from the preview data binding. Without a binding, or with an empty or invalid
    // value, the placeholder is shown instead.
    if (GridModelDataBinding *binding = controller ? controller->previewRowDataBinding() : nullptr) {
        QVariant value;
        if (binding->getValue(row, binding->displayRole(), value) && value.isValid())
            text = value.toString();
    }
    if (text.isEmpty())
        text = emptyPreviewText();
    // Set as HTML, so markup in the record's value takes effect and its links can be found by
    // anchorAt().
    m_document->setHtml(text);
}

void GridTablePreviewRowPrimitive::initEditorOption(GridEditorStyleOption &option) const
{
    GridRowLayoutItem *item = layoutItem();
    const GridViewBase *v = view();
    if (!item || !v)
        return;
    const GridModelController *controller = v->modelController();
    const QWidget *grid = v->gridWidget();
    // A missing grid widget counts as enabled, and no binding is passed when the view has no
    // controller.
    item->initEditorOption(option, controller ? controller->previewRowDataBinding() : nullptr, -1, isMouseOver(),
                           grid ? grid->isEnabled() : true, boundedRect(), Qt::Alignment());
}

void GridTablePreviewRowPrimitive::handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    QPointer<GridViewBase> v = view();
    // Links count only while the text shows; with a hosted widget the release goes straight to the
    // base class.
    if (!widget() && v && checkClickEvent(event, false, Qt::LeftButton)) {
        const QString anchor = anchorAt(pos);
        if (!anchor.isEmpty()) {
            PreviewRowLinkEventArgs args(gridRow(), anchor);
            // Preset to handled, so a link click ends here unless the handler clears the flag;
            // then the release goes on to the base class as an ordinary one.
            args.setHandled(true);
            GraphicControl::Watch self(this);
            Q_EMIT v->previewLinkActivated(&args);
            // The handler may have ended the view or this primitive, so neither may be touched
            // before this test.
            if (!v || !self.alive())
                return;
            if (args.isHandled()) {
                event->accept();
                update();
                return;
            }
        }
    }
    GridTableCellPrimitiveAbstract::handler_mouseReleaseEvent(pos, event);
}

void GridTablePreviewRowPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    if (!isExpanded())
        return;
    if (widget()) {
        EmbedGraphicPrimitive::paintEvent(painter);
        return;
    }
    // Only a button that is visible and still under the preview takes space from the text; one in
    // the first cell does not. A row 200 by 60 with a strip 17 high leaves 200 by 43, and 194 by
    // 37 after the inset of 3 on each side.
    QRect text = boundedRect();
    if (m_button && m_button->visibility() && m_button->parentGP() == this) {
        if (horizontal())
            text.setBottom(text.bottom() - m_button->height());
        else
            text.setRight(text.right() - m_button->width());
    }
    text.adjust(3, 3, -3, -3);
    // Kept for anchorAt() and translateMouseToTextDocument(), so links are looked up where the
    // text was really painted.
    m_textRect = text;
    if (text.width() <= 0 || text.height() <= 0)
        return;
    // Scaled from the painter's font on each paint, so the zoom never builds up. The font, and the
    // width below, are set only when they differ, because each change makes the document lay
    // itself out again.
    const QFont font = zvl_font_apply_scale(painter.font(), previewZoom(view()));
    if (m_document->defaultFont() != font)
        m_document->setDefaultFont(font);
    if (!qFuzzyCompare(m_document->textWidth(), qreal(text.width())))
        m_document->setTextWidth(text.width());
    // The painter is not mirrored: the text reads in the widget's direction.
    const QWidget *grid = view() ? view()->gridWidget() : nullptr;
    const Qt::LayoutDirection direction = grid ? grid->layoutDirection() : Qt::LeftToRight;
    QTextOption textOption = m_document->defaultTextOption();
    if (textOption.textDirection() != direction) {
        textOption.setTextDirection(direction);
        m_document->setDefaultTextOption(textOption);
    }
    painter.save();
    // The text can be taller than the row allows, and the clip cuts off what does not fit.
    // Intersecting keeps any clip the painter already has.
    painter.setClipRect(text, Qt::IntersectClip);
    zvl_QTextDocument_draw(painter, m_document, option.palette, text);
    painter.restore();
}

// --- expand button ----------------------------------------------------------------

GridPreviewExpandButtonPrimitive::GridPreviewExpandButtonPrimitive(GridTablePreviewRowPrimitive *preview,
                                                                   GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
    , m_preview(preview)
{
    setCursor(QCursor(Qt::PointingHandCursor));
}

GridPreviewExpandButtonPrimitive::~GridPreviewExpandButtonPrimitive() = default;

QSize GridPreviewExpandButtonPrimitive::sizeHint()
{
    GridViewBase *view = m_preview ? m_preview->view() : nullptr;
    const GridViewOptions *options = previewOptions(view);
    QWidget *grid = view ? view->gridWidget() : nullptr;
    const double zoom = previewZoom(view);
    const bool across = zvl_rows_run_down(view);
    if (options && options->previewRowExpandStyle() == GridViewLayoutOptions::PreviewExpandTextButton) {
        // The thickness of the strip sets the font: at 18 pixels the text is 12 pixels high.
        // paintEvent() must use the same 1.5 ratio and weight, or the caption would no longer
        // match the length measured here.
        const int h = zoomedRound(ZvlGridPreviewExpandButtonHeight, zoom);
        QFont font = grid ? grid->font() : QFont();
        font.setPixelSize(std::max(1, int(h / 1.5)));
        font.setWeight(QFont::Bold);
        // The added 30, zoomed as well, leaves room at both ends of the caption: 45 pixels in
        // total at zoom 1.5.
        const int length = zvl_horizontalAdvanceFont(QFontMetrics(font), options->previewRowText())
            + zoomedRound(30, zoom);
        // When rows do not run down, the strip stands upright, so length and thickness change
        // places.
        return across ? QSize(length, h) : QSize(h, length);
    }
    const int margin = zoomedRound(zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid), zoom);
    // The margin is added on both sides here and taken off again in paintEvent(), which leaves the
    // icon the zoomed button height.
    const int side = zoomedRound(ZvlGridPreviewExpandButtonHeight, zoom) + 2 * margin;
    return QSize(side, side);
}

void GridPreviewExpandButtonPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    update();
    // The toggle comes last: it goes through the preview to the view, and nothing of the button is
    // used after it.
    if (m_preview && checkClickEvent(event, true, Qt::LeftButton))
        m_preview->setExpanded(!m_preview->isExpanded());
}

GridThemeManager::IconKind GridPreviewExpandButtonPrimitive::iconKind() const
{
    return m_preview && m_preview->isExpanded() ? GridThemeManager::PreviewRowButtonCollapse
                                                : GridThemeManager::PreviewRowButtonExpand;
}

void GridPreviewExpandButtonPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *view = m_preview ? m_preview->view() : nullptr;
    const GridViewOptions *options = previewOptions(view);
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (!options || !grid)
        return;
    const QRect rect = boundedRect();
    if (options->previewRowExpandStyle() == GridViewLayoutOptions::PreviewExpandTextButton) {
        // The base class paints the shaded strip first, so the caption lies on top of it.
        GridShadeButtonPrimitive::paintEvent(painter);
        const bool across = zvl_rows_run_down(view);
        // The thickness is the side that does not follow the text, whichever way the strip runs.
        const int h = across ? rect.height() : rect.width();
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(std::max(1, int(h / 1.5)));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Multiplied, not set, so an opacity already on the painter still counts: 0.5 becomes
        // 0.35.
        painter.setOpacity(painter.opacity() * 0.7);
        QRect textRect = rect;
        if (!across) {
            // The painter turns first and the rectangle is converted to match; doing only one of
            // the two would draw the caption outside the strip. restore() undoes the turn.
            painter.rotate(-90);
            textRect = turnedRect(textRect);
        }
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, options->previewRowText());
        painter.restore();
        return;
    }
    const int margin = zoomedRound(zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid), previewZoom(view));
    // A button no larger than its two margins leaves nothing to paint, and the test below ends
    // there.
    const QRect iconRect = rect.adjusted(margin, margin, -margin, -margin);
    if (iconRect.isEmpty())
        return;
    const QIcon icon = zvl_theme_icon(iconKind(), iconRect.size(), qobject_cast<GridBase *>(grid));
    painter.save();
    icon.paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

void GridPreviewExpandButtonPrimitive::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    const QImage image(QStringLiteral(":res/Grid/preview_row_button.png"));
    if (image.isNull() || rect.isEmpty())
        return;
    // A pixmap filled with the color is masked to the outline of the image, then the image is
    // drawn over it, so the color shows through wherever the image is translucent.
    QPixmap tinted(image.size());
    tinted.fill(color);
    tinted.setMask(QPixmap::fromImage(image).createHeuristicMask(true));
    {
        // The inner block ends this painter before the pixmap is scaled, since a pixmap should not
        // be read while it is being painted on.
        QPainter p(&tinted);
        p.drawImage(0, 0, image);
    }
    painter.save();
    QRect target = rect;
    if (!zvl_rows_run_down(m_preview ? m_preview->view() : nullptr)) {
        painter.rotate(-90);
        // The turned rectangle has width and height swapped, so the scaling below stretches the
        // image along the strip in both orientations.
        target = turnedRect(target);
    }
    painter.drawPixmap(target.topLeft(),
                       tinted.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.restore();
}

QPalette GridPreviewExpandButtonPrimitive::getButtonPalette() const
{
    return GridShadeButtonPrimitive::getButtonPalette();
}
