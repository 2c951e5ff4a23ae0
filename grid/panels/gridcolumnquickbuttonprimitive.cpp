// SPDX-License-Identifier: MIT
#include "gridcolumnquickbuttonprimitive.h"

#include "gridrowareabuttons.h"
#include "gridtablehosts_p.h"
#include "gridtableheaderpanelprimitive.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridfieldchooserprovider.h>
#include <gridglobal.h>
#include <gridrowareageometry_p.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <graphiccontrol.h>

#include <textlinkbutton.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

#include <algorithm>
#include <cmath>

namespace
{
// Fills the corner of a table header and the popup opened from it, whose check boxes show or hide
// the view's columns or bands. A press on the corner makes the popup if needed, gives it the
// option's drop-down count and the column font, lays it out, then places it from the resulting
// size. Each box holds a weak pointer to its column. A click changes the column first, and the
// popup then reads the state back, so the columns stay the source of truth. Changing a column may
// destroy the popup, hence the guarded pointers around those calls.
int zoomedLength(int value, double zoom)
{
    // Halves round away from zero: 18 at zoom 1.25 is 22.5 and gives 23, while 17 gives 21.25 and
    // so 21.
    return int(std::lround(value * zoom));
}

// A column (or band) under a hidden band cannot show whatever its box says.
bool quickBoxParentsShown(const GridColumnBase *column)
{
    // The walk starts at the parent, so the column's own visibility plays no part. Without a view
    // or a header layout there is no parent to ask, and the answer is true.
    const GridViewBase *view = column->viewBase();
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    for (const GridColumnBase *p = header ? header->getParent(column) : nullptr; p; p = header->getParent(p)) {
        if (!p->isVisible())
            return false;
    }
    return true;
}
} // namespace

// --- list --------------------------------------------------------------------

GridColumnCheckBox::GridColumnCheckBox(GridColumnBase *column)
    : QCheckBox(column ? column->caption() : QString()), m_column(column)
{ }

GridColumnBase *GridColumnCheckBox::column() const
{
    // Null once the column has been deleted, so callers test it before use.
    return m_column;
}

GridColumnCustomizationBar::GridColumnCustomizationBar(QWidget *parent)
    : ScrollWidgetBar(parent, Qt::Vertical)
{ }

void GridColumnCustomizationBar::synchColumns()
{
    // Boxes whose column is gone are passed over here; the popup's updateLayout() is what removes
    // them.
    for (int i = 0; i < getWidgetCount(); ++i) {
        auto *box = qobject_cast<GridColumnCheckBox *>(getWidget(i));
        GridColumnBase *column = box ? box->column() : nullptr;
        if (!column)
            continue;
        // A box is also disabled while a parent band is hidden, because ticking it then would
        // bring nothing into view.
        box->setEnabled(column->isHidingEnabled() && quickBoxParentsShown(column));
        box->setText(column->caption());
        // setChecked() does not emit clicked(), the signal the popup listens to, so bringing a box
        // in line never feeds back into its column.
        if (box->isChecked() != column->isVisible())
            box->setChecked(column->isVisible());
    }
    updateLayout();
}

GridViewBase *GridColumnsQuickCustomization::view() const
{
    return m_view;
}

// The grid widget is the parent, so the popup is deleted with the grid. Whoever keeps a pointer to
// it must expect it to vanish.
GridColumnsQuickCustomization::GridColumnsQuickCustomization(GridViewBase *view, bool bands)
    : QWidget(view ? view->gridWidget() : nullptr, Qt::Popup | Qt::FramelessWindowHint), m_view(view), m_bands(bands)
{
    setObjectName(QStringLiteral("zvl_columns_customization"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    auto addLink = [this, layout](const char *text, void (GridColumnsQuickCustomization::*slot)()) {
        auto *link = new TextLinkButton(this);
        link->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible(text)));
        link->setWebStyle(true);
        // The size is frozen here, so the text and the web style have to be set before this line.
        link->setFixedSize(link->sizeHint());
        connect(link, &TextLinkButton::clicked, this, slot);
        layout->addWidget(link);
    };
    addLink(ZvlGridFilterSelectAllString, &GridColumnsQuickCustomization::selectClicked);
    addLink(ZvlGridFilterUnselectAllString, &GridColumnsQuickCustomization::unselectClicked);
    m_bar = new GridColumnCustomizationBar(this);
    m_bar->setMargins(QMargins(0, 4, 0, 4));
    m_bar->setItemIndent(2);
    // The stretch of 1 gives the bar the height that the fixed-size links leave over.
    layout->addWidget(m_bar, 1);
}

GridColumnsQuickCustomization::~GridColumnsQuickCustomization() = default;

QList<GridColumnCheckBox *> GridColumnsQuickCustomization::boxes() const
{
    QList<GridColumnCheckBox *> out;
    for (int i = 0; i < m_bar->getWidgetCount(); ++i) {
        // Widgets of another type in the bar are left out, so an index in this list need not be
        // the bar's own index.
        if (auto *box = qobject_cast<GridColumnCheckBox *>(m_bar->getWidget(i)))
            out.append(box);
    }
    return out;
}

void GridColumnsQuickCustomization::updateLayout()
{
    // The boxes follow the columns (or bands) the view has now: new ones
    // join, those of deleted ones go. The view's first field source lists
    // its columns, a banded view's second its bands.
    QList<GridColumnBase *> fields;
    if (m_view) {
        const QList<GridFieldChooserProvider *> providers = m_view->fieldChooserProviders();
        // A bands popup on a view with a single field source finds no index 1. The field list then
        // stays empty and any boxes left are removed.
        const qsizetype source = m_bands ? 1 : 0;
        if (source < providers.size())
            fields = providers.at(source)->fields();
    }
    const QList<GridColumnCheckBox *> current = boxes();
    // The order counts as well as the number: two swapped columns have equal sizes but differ at
    // the first swapped place, which rebuilds the list. A deleted column also differs, since its
    // box now returns null.
    bool same = current.size() == fields.size();
    for (qsizetype i = 0; same && i < fields.size(); ++i)
        same = current.at(i)->column() == fields.at(i);
    if (!same) {
        m_bar->beginUpdate();
        for (GridColumnCheckBox *box : current) {
            m_bar->removeWidget(box);
            // The list may be brought up to date from a box's own click.
            box->hide();
            box->deleteLater();
        }
        for (GridColumnBase *column : std::as_const(fields)) {
            auto *box = new GridColumnCheckBox(column);
            connect(box, &QCheckBox::clicked, this, &GridColumnsQuickCustomization::columnBoxClicked);
            m_bar->addWidget(box);
        }
        m_bar->endUpdate();
    }
    // Needed even when the list was kept, because captions, visibility and the right to hide can
    // change without any column coming or going.
    m_bar->synchColumns();
    // The layout keeps the bar's size it measured last; the boxes or the
    // drop-down count may have changed it since, also while the popup was hidden.
    m_bar->updateGeometry();
    if (layout())
        layout()->invalidate();
    const QSize hint = layout() ? layout()->sizeHint() : sizeHint();
    resize(hint + QSize(2, 2));
}

// The box is found through sender(), so this works only as a slot run by a box's signal; a direct
// call finds no box and returns.
void GridColumnsQuickCustomization::columnBoxClicked(bool checked)
{
    auto *box = qobject_cast<GridColumnCheckBox *>(sender());
    GridColumnBase *column = box ? box->column() : nullptr;
    if (!column)
        return;
    // The column's change reaches the host, which may end the grid and
    // this popup (its child) with it.
    QPointer<GridColumnsQuickCustomization> self(this);
    // The column is told before the boxes are refreshed. If it does not take the change,
    // updateLayout() sets the box back to the state the column really has.
    column->setVisible(checked);
    if (self)
        updateLayout();
}

// Applies one state to all listed fields inside a single view update. Showing also covers fields
// the user may not hide; hiding leaves those alone.
void GridColumnsQuickCustomization::setAllShown(bool shown)
{
    const QList<GridColumnCheckBox *> list = boxes();
    if (list.isEmpty())
        return;
    QPointer<GridColumnsQuickCustomization> self(this);
    QPointer<GridViewBase> view = m_view;
    if (view)
        view->beginUpdate();
    // Runs from the last box to the first and tests the popup on each turn, since a column's
    // change may have deleted it together with its boxes.
    for (qsizetype i = list.size() - 1; i >= 0 && self; --i) {
        QPointer<GridColumnCheckBox> box = list.at(i);
        if (GridColumnBase *column = box ? box->column() : nullptr) {
            if (column->isHidingEnabled() || shown)
                column->setVisible(shown);
        }
        // Tested again because setVisible() above may have removed the box. A field that was not
        // allowed to hide is unticked here too, and the final updateLayout() ticks it again.
        if (box)
            box->setChecked(shown);
    }
    // Balances beginUpdate() even when the popup is gone, as long as the view itself still lives.
    if (view)
        view->endUpdate();
    if (self)
        updateLayout();
}

void GridColumnsQuickCustomization::selectClicked()
{
    setAllShown(true);
}

void GridColumnsQuickCustomization::unselectClicked()
{
    setAllShown(false);
}

void GridColumnsQuickCustomization::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const GridThemeManager *theme = GridBase::themeManager();
    painter.setPen(theme && theme->hasShadeColor() ? theme->shadeColor() : palette().color(QPalette::Mid));
    // A one pixel outline is drawn one pixel beyond the rectangle's size. For a 100 by 50 popup
    // the rectangle is 99 by 49, which keeps the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GridColumnsQuickCustomization::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The columns may have changed while the popup was hidden, so the list is rebuilt each time it
    // appears.
    updateLayout();
}

void GridColumnsQuickCustomization::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The corner is painted sunken while the popup is visible, so the view has to repaint once it
    // closes.
    if (m_view && m_view->layout())
        m_view->layout()->update();
}

// --- corner ------------------------------------------------------------------

GridColumnQuickButtonPrimitive::GridColumnQuickButtonPrimitive(GridTableHeaderPanelPrimitive *parent, bool bands)
    : GraphicPrimitive(parent), m_panel(parent), m_bands(bands)
{
    // view() reads the panel, which the initializer list has already set. Both buttons start
    // hidden, and updateLayout() shows them as the options ask.
    GridViewBase *v = view();
    m_frozenPlace = new GridTableColumnFrozenPlaceButtonPrimitive(this, v);
    m_select = new GridTableQuickSelectButtonPrimitive(this, v, nullptr);
    m_frozenPlace->setVisibility(false);
    m_select->setVisibility(false);
}

GridColumnQuickButtonPrimitive::~GridColumnQuickButtonPrimitive()
{
    // The popup belongs to the grid widget and not to this primitive, so it would outlive the
    // corner without this. If the grid has already deleted it, the pointer is null and nothing
    // happens.
    delete m_popup.data();
}

GridViewBase *GridColumnQuickButtonPrimitive::view() const
{
    return m_panel ? m_panel->view() : nullptr;
}

int GridColumnQuickButtonPrimitive::buttonSize() const
{
    // Scaled for the screen but not for the view's zoom; the callers multiply by the zoom factor
    // themselves.
    return zvl_DPIScaled(ZvlQuickCustomizeButtonSize, control());
}

int GridColumnQuickButtonPrimitive::margin() const
{
    const GridViewBase *v = view();
    const QWidget *grid = v ? v->gridWidget() : nullptr;
    return grid ? grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) : 0;
}

bool GridColumnQuickButtonPrimitive::customizationOn() const
{
    if (m_bands) {
        const GridBandAreaOptions *options = GridBandAreaOptions::get(view());
        return options && options->bandsQuickCustomization();
    }
    const GridRowAreaOptions *options = GridRowAreaOptions::get(view());
    return options && options->columnsQuickCustomization();
}

bool GridColumnQuickButtonPrimitive::menuShown() const
{
    // Besides saving work, this return guards the lines below: past it the options object is known
    // to exist, so it is used without a null test.
    if (!customizationOn())
        return false;
    if (m_bands)
        return GridBandAreaOptions::get(view())->bandsQuickMenuVisible();
    return GridRowAreaOptions::get(view())->columnsQuickMenuVisible();
}

// Places the shown buttons from left to right, each centred vertically. glyphRect() later uses
// their widths, so it depends on this having run.
void GridColumnQuickButtonPrimitive::updateLayout()
{
    const GridViewBase *v = view();
    const GridRowAreaOptions *options = GridRowAreaOptions::get(v);
    const bool frozenPlace = !m_bands && options && options->frozenPlaceQuickSelection();
    const bool select = !m_bands && options && options->rowsQuickSelection() && v->options()
        && v->options()->isMultiSelect();
    m_frozenPlace->setVisibility(frozenPlace);
    m_select->setVisibility(select);
    const int m = margin();
    const double z = v ? v->layoutOptions().zoomFactor() : 1.0;
    QRect work = QRect(0, 0, width(), height()).adjusted(m, m, -m, -m);
    for (GraphicPrimitive *button : { static_cast<GraphicPrimitive *>(m_frozenPlace),
                                      static_cast<GraphicPrimitive *>(m_select) }) {
        if (!button->visibility())
            continue;
        const QSize hint = button->sizeHint();
        const QSize size(zoomedLength(hint.width(), z), zoomedLength(hint.height(), z));
        const QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, size, work);
        button->setRect(r);
        // The next button starts one margin after this one. With a margin of 2 and a button 16
        // wide, the left edge moves from 2 to 20.
        work.setLeft(work.left() + r.width() + m);
    }
}

QRect GridColumnQuickButtonPrimitive::glyphRect() const
{
    if (!menuShown())
        return QRect();
    const GridViewBase *v = view();
    const int m = margin();
    const double z = v ? v->layoutOptions().zoomFactor() : 1.0;
    // The shown buttons are cut from the left of this area, and the glyph is set against the right
    // edge of what remains.
    QRect area = QRect(0, 0, width(), height()).adjusted(m, 0, -m, 0);
    for (const GraphicPrimitive *button : { static_cast<const GraphicPrimitive *>(m_frozenPlace),
                                            static_cast<const GraphicPrimitive *>(m_select) }) {
        if (button->visibility())
            area.setLeft(area.left() + button->width() + m);
    }
    // The product is cut to a whole number before the zoom applies: a size of 15 gives 13.5, hence
    // 13, and at zoom 1.5 that is 19.5, rounded to 20.
    const int side = zoomedLength(buttonSize() * 0.9, z);
    // The glyph is scene geometry: right to left the control mirrors it
    // to the corner's far side with the rest.
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, QSize(side, side), area);
}

void GridColumnQuickButtonPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *v = view();
    QWidget *grid = v ? v->gridWidget() : nullptr;
    if (!grid)
        return;
    QStyleOptionHeader option;
    option.initFrom(grid);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.rect = QRect(0, 0, width(), height());
    option.section = -1;
    option.orientation = Qt::Horizontal;
    // With customization off, the corner shows neither a hover nor a pressed look. The section is
    // drawn all the same, so the header has no gap.
    if (customizationOn()) {
        if (isMouseOver())
            option.state |= QStyle::State_MouseOver;
        if (m_popup && m_popup->isVisible())
            option.state |= QStyle::State_Sunken;
    }
    grid->setProperty("_zvl_no_animation", true);
    grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
    const QRect glyph = glyphRect();
    if (glyph.isEmpty())
        return;
    painter.save();
    zvl_theme_icon(GridThemeManager::QuickButtonIcon, glyph.size(), v->grid())
        .paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

// The list opens at the corner's lower left point. The event may be null, in which case the popup
// still opens.
void GridColumnQuickButtonPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mousePressEvent(pos, event);
    if (menuShown()) {
        if (event)
            event->accept();
        showCustomization(mapToGlobal(QPoint(0, height())));
        return;
    }
    update();
}

void GridColumnQuickButtonPrimitive::showCustomization(const QPoint &globalPos)
{
    GridViewBase *v = view();
    if (!v)
        return;
    if (!m_popup)
        m_popup = new GridColumnsQuickCustomization(v, m_bands);
    // The count and the font both alter the popup's measured size, so they are set before
    // updateLayout(), and the size is read only after it.
    if (m_bands) {
        if (const GridBandAreaOptions *options = GridBandAreaOptions::get(v))
            setDropDownCount(options->bandsQuickCustomizationMaxDropDownCount());
    } else if (const GridRowAreaOptions *options = GridRowAreaOptions::get(v)) {
        setDropDownCount(options->columnsQuickCustomizationMaxDropDownCount());
    }
    if (v->options())
        m_popup->setFont(v->options()->columnFont());
    m_popup->updateLayout();
    const QSize size = m_popup->size();
    const QRect screen = zvl_availableGeometry(m_popup);
    // Right to left, a point at 500 and a popup 200 wide give 301 on a screen starting at 0, so
    // the popup covers 301 to 500 and ends at the point.
    QPoint at = globalPos;
    // Right to left the point is the popup's right edge, as a menu's.
    if (v->gridWidget() && v->gridWidget()->layoutDirection() == Qt::RightToLeft)
        at.setX(std::max(screen.left(), at.x() - size.width() + 1));
    if (at.x() + size.width() > screen.right())
        at.setX(std::max(0, screen.right() - size.width()));
    if (at.y() + size.height() > screen.bottom())
        at.setY(std::max(0, screen.bottom() - size.height()));
    m_popup->move(at);
    m_popup->show();
    update();
}

// Makes the popup when there is none, so the count can be set before the list is first opened. The
// popup stays hidden, and its size follows at the next updateLayout().
void GridColumnQuickButtonPrimitive::setDropDownCount(int count)
{
    if (!m_popup)
        m_popup = new GridColumnsQuickCustomization(view(), m_bands);
    m_popup->bar()->setMaxViewItemCount(count);
}

QSize GridColumnQuickButtonPrimitive::quickRowButtonSizeHint(const GridRow &row)
{
    GridViewBase *v = view();
    const GridRowAreaOptions *options = GridRowAreaOptions::get(v);
    if (!v || !options || !v->options())
        return QSize(0, 0);
    const double z = v->layoutOptions().zoomFactor();
    // The height comes from a sample text in the column font, so it does not depend on any real
    // caption.
    const int h = zvl_get_column_sizeHint(v->gridWidget(), nullptr, v->options()->columnFont(), z,
                                          QStringLiteral("Ag"), nullptr)
                      .height();
    // An invalid row counts as a data row; sizeHint() relies on this when it passes a default
    // GridRow.
    const bool dataRow = !row.isValid() || row.type() == GridRow::DataRow;
    const int frozen = dataRow && (options->isRowFrozenButtonVisible() || options->frozenPlaceQuickSelection())
        ? zoomedLength(m_frozenPlace->sizeHint().width(), z)
        : 0;
    const int select = options->rowsQuickSelection() ? zoomedLength(m_select->sizeHint().width(), z) : 0;
    // Room is kept whenever customization is on, even if the menu glyph itself is switched off and
    // glyphRect() is empty.
    const int glyph = options->columnsQuickCustomization() ? zoomedLength(buttonSize(), z) : 0;
    const int w = zvl_quickCornerLength(margin(), frozen, select, glyph);
    const bool horizontal = !v->layout() || v->layout()->viewOrientation() == Qt::Horizontal;
    // The height falls to 0 only when the corner has no width and the view is not horizontal.
    return QSize(w, w > 0 || horizontal ? h : 0);
}

QSize GridColumnQuickButtonPrimitive::sizeHint()
{
    if (!m_bands)
        return quickRowButtonSizeHint(GridRow());
    GridViewBase *v = view();
    const GridBandAreaOptions *options = GridBandAreaOptions::get(v);
    if (!v || !options)
        return QSize(0, 0);
    const double z = v->layoutOptions().zoomFactor();
    const int h = zvl_get_column_sizeHint(v->gridWidget(), nullptr, options->bandFont(), z, QStringLiteral("Ag"),
                                          nullptr)
                      .height();
    const bool horizontal = !v->layout() || v->layout()->viewOrientation() == Qt::Horizontal;
    // The bands corner takes no width without its glyph, but in a horizontal view it keeps the
    // height of a band row.
    if (!options->bandsQuickCustomization())
        return QSize(0, horizontal ? h : 0);
    const int m = margin();
    // The zoom applies to the glyph and not to the margins: a margin of 4, a button of 16 and zoom
    // 1.5 give 4 + 24 + 4 = 32.
    return QSize(m + zoomedLength(buttonSize(), z) + m, h);
}

void GridColumnQuickButtonPrimitive::toolTipEvent(const QPoint &, QHelpEvent *event)
{
    if (!event || !menuShown())
        return;
    QString tip = m_bands ? GridBandAreaOptions::get(view())->bandsQuickCustomizationToolTip()
                          : GridRowAreaOptions::get(view())->columnsQuickCustomizationToolTip();
    // A text set in the options wins; the translated default steps in only when that text is
    // empty.
    if (tip.isEmpty())
        tip = GridBase::tr_compatible(m_bands ? ZvlGridBandsQuickCustomizationToolTip
                                              : ZvlGridColumnsQuickCustomizationToolTip);
    QToolTip::showText(event->globalPos(), tip, control(), QRect());
    event->accept();
}
