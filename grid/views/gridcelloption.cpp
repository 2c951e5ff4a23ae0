// SPDX-License-Identifier: MIT
#include "gridcelloption.h"
#include "gridcelloption_p.h"
#include "gridbase.h"
#include "gridfindpanelinterface_p.h"
#include "gridstylesheetinfo.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <gridcellpaint.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridrow.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qhash.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <array>
#include <optional>
#include <unordered_map>

namespace
{
// What every cell of a view takes alike, as the grid widget and the view's
// options stand.
struct SharedCellOption
{
    // The state of the grid widget as a whole; a single cell's hover, selection and focus travel
    // in the context instead.
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // QFontMetrics has no default constructor, so this is a placeholder until gatherShared assigns
    // the widget's metrics.
    QFontMetrics fontMetrics{ QFont() };
    QPalette palette;
    // The view's switch alone; a cell also needs a binding and a valid row before the model's
    // roles are read.
    bool modelDecoration = false;
    int textPadding = 0;
    // Filled with the view-wide inputs; each cell starts from a copy, which
    // costs less than a context built anew (its default font is the
    // application's, read under a lock).
    GridCellOptionContext context;
};

int textPadding(const QWidget *grid)
{
    return zvl_DPIScaled(ZvlGridTextEditorPadding, grid);
}

// Reads the widget, its style and the view's options once, for many cells to share. The view, its
// grid and its options must not be null, as they are used here without a check.
void gatherShared(const GridViewBase *view, SharedCellOption &shared)
{
    GridBase *grid = view->grid();
    // A temporary option receives what initFrom gives, so that each cell can copy the parts
    // instead of calling initFrom again.
    QStyleOption widgetPart;
    widgetPart.initFrom(grid);
    shared.state = widgetPart.state;
    shared.direction = widgetPart.direction;
    shared.fontMetrics = widgetPart.fontMetrics;
    shared.palette = widgetPart.palette;
    const QStyle *style = grid->style();
    GridCellOptionContext &context = shared.context;
    context.showDecorationSelected = style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, grid) != 0;
    context.smallIconSize = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    const GridViewOptions *options = view->options();
    context.cellFont = options->cellFont();
    context.zoomFactor = options->zoomFactor();
    context.selectedDecorationOpacity = options->selectedDecorationOpacity();
    shared.modelDecoration = options->modelDecoration();
    shared.textPadding = textPadding(grid);
}

// A flat copy of the caller's key that a QHash can compare and hash. Cells with equal rectangle,
// flags and host share one entry; the host is compared by address and never dereferenced.
struct TextRectKey
{
    int x, y, w, h;
    unsigned flags;
    const QWidget *host;
    bool operator==(const TextRectKey &o) const
    {
        return x == o.x && y == o.y && w == o.w && h == o.h && flags == o.flags && host == o.host;
    }
};

// Has to use no field that operator== ignores, or equal keys could hash differently and a stored
// rectangle would not be found.
size_t qHash(const TextRectKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.x, key.y, key.w, key.h, key.flags, key.host);
}

TextRectKey textRectKey(const GridCellTextRectKey &key)
{
    return { key.rect.x(), key.rect.y(), key.rect.width(), key.rect.height(), key.flags, key.host };
}

// What one view keeps while at least one pass is open on it. The shared inputs are gathered when
// depth leaves 0, and everything is dropped together when it returns to 0, so no text rectangle
// outlives the pass it was kept in.
struct OpenPass
{
    int depth = 0;
    SharedCellOption shared;
    QHash<TextRectKey, QRect> textRects;
};

// The passes open per view. Painting and layout run on the GUI thread only.
// The nodes stay where they are when another view's pass is added (a model
// asked for a value may paint another grid), so a pass may be read across
// such calls.
using OpenPasses = std::unordered_map<const GridViewBase *, OpenPass>;
OpenPasses &openPasses()
{
    static OpenPasses passes;
    return passes;
}
} // namespace

// Opens a pass for as long as this object lives; passes on the same view may nest. The outer one
// takes depth from 0 to 1 and gathers, an inner one takes it to 2 and reuses the result. A view
// without grid or options leaves m_view null, which makes both constructor and destructor do
// nothing.
GridCellOptionPass::GridCellOptionPass(const GridViewBase *view)
    : m_view(view && view->grid() && view->options() ? view : nullptr)
{
    if (!m_view)
        return;
    OpenPass &pass = openPasses()[m_view];
    // Only the outermost pass gathers, so an option changed while it is open, such as the zoom, is
    // not seen through the shared inputs until a new pass begins.
    if (pass.depth++ == 0)
        gatherShared(m_view, pass.shared);
}

GridCellOptionPass::~GridCellOptionPass()
{
    if (!m_view)
        return;
    auto &passes = openPasses();
    const auto it = passes.find(m_view);
    // Going from 2 to 1 keeps the entry for the outer pass; going from 1 to 0 erases it with its
    // text rectangles, and the next pass starts from fresh inputs.
    if (it != passes.end() && --it->second.depth == 0)
        passes.erase(it);
}

// Takes the value already scaled by an open pass, and scales it anew outside one. A null view or a
// view without a widget gets the padding scaled for no particular widget.
int zvl_cell_text_padding(const GridViewBase *view)
{
    const QWidget *grid = view ? view->gridWidget() : nullptr;
    if (!grid)
        return textPadding(nullptr);
    const auto &passes = openPasses();
    const auto pass = passes.find(view);
    return pass != passes.end() ? pass->second.shared.textPadding : textPadding(grid);
}

// The view must not be null. For the new item row only the column is compared with the
// controller's focused one, so whether that row itself has the focus is not decided here. Without
// a controller there is no focus; without a layout, or on the new item row, there is no alternate
// band.
void zvl_cell_focus_and_band(const GridViewBase *view, const GridRow &row, int column, bool newRowItem,
                             bool *hasFocus, bool *alternate)
{
    const GridModelController *controller = view->modelController();
    *hasFocus = controller
        && (newRowItem ? column == controller->focusedColumnIndex() : controller->isCellFocused(row, column));
    *alternate = !newRowItem && view->layout() && view->layout()->alternatingRowColors(row);
}

// Returns false, leaving textRect untouched, when no pass is open on the view or nothing was kept
// for the key. The caller can then measure the text and hand the result to
// zvl_keep_cell_text_rect.
bool zvl_find_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key, QRect *textRect)
{
    const auto &passes = openPasses();
    const auto pass = passes.find(view);
    if (pass == passes.end())
        return false;
    const auto found = pass->second.textRects.constFind(textRectKey(key));
    if (found == pass->second.textRects.cend())
        return false;
    *textRect = *found;
    return true;
}

void zvl_keep_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key, const QRect &textRect)
{
    auto &passes = openPasses();
    const auto pass = passes.find(view);
    // Outside a pass the rectangle is dropped, since no closing pass would clear it later. A
    // second rectangle for the same key replaces the first.
    if (pass != passes.end())
        pass->second.textRects.insert(textRectKey(key), textRect);
}

// Builds the option in layers: the widget's part first, then a context holding the view's inputs
// and the cell's own state, which zvl_fill_editor_option applies at the end. The view needs a grid
// and options. An open pass spares each cell the gathering.
void zvl_init_editor_option(GridViewBase *view, GridEditorStyleOption *option, GridModelDataBinding *binding,
                            const GridRow &row, int column, bool newRowItem, bool selected, bool enabled,
                            bool rowFocused, bool mouseOver, const QRect &rect, Qt::Alignment alignment)
{
    Q_UNUSED(rowFocused);
    // Filled only when no pass is open, so the usual call does not build a default font for it. It
    // sits at function scope because shared may point into it until the end.
    std::optional<SharedCellOption> own;
    const SharedCellOption *shared = nullptr;
    const auto &passes = openPasses();
    if (const auto it = passes.find(view); it != passes.end()) {
        shared = &it->second.shared;
    } else {
        gatherShared(view, own.emplace());
        shared = &*own;
    }
    // What initFrom(grid) gives, rect and style object included.
    option->state = shared->state;
    option->direction = shared->direction;
    // The rectangle of the whole grid, as initFrom would set it; the cell's own goes into
    // context.rect.
    option->rect = view->grid()->rect();
    option->fontMetrics = shared->fontMetrics;
    option->palette = shared->palette;
    option->styleObject = view->grid();

    // A copy, so that what is set for this cell does not leak into the shared context and on to
    // the next cell.
    GridCellOptionContext context = shared->context;
    context.enabled = enabled;
    context.selected = selected;
    context.mouseOver = mouseOver;
    context.rect = rect;
    context.alignment = alignment;
    zvl_cell_focus_and_band(view, row, column, newRowItem, &context.hasFocus, &context.alternate);
    context.modelDecoration = binding && row.isValid() && shared->modelDecoration;
    if (context.modelDecoration) {
        // One call to the binding fetches all five roles. The order matters, as the results are
        // read back by position: 0 is the foreground and 4 the font.
        std::array<QModelRoleData, 5> roles = { QModelRoleData(Qt::ForegroundRole),
                                                QModelRoleData(Qt::DecorationRole),
                                                QModelRoleData(Qt::BackgroundRole),
                                                QModelRoleData(Qt::TextAlignmentRole),
                                                QModelRoleData(Qt::FontRole) };
        QModelRoleDataSpan span(roles);
        context.hasRoles = binding->getMultiValue(row, span);
        // When the binding reports no roles, the five context fields keep the values they had in
        // the shared context.
        if (context.hasRoles) {
            context.foreground = roles[0].data();
            context.decoration = roles[1].data();
            context.background = roles[2].data();
            context.textAlignment = roles[3].data();
            context.font = roles[4].data();
        }
    }
    if (const GridFindPanelInterface *panel = view->findPanel()) {
        // The text to highlight is set only for a binding the panel confirms, while the case
        // sensitivity is copied whenever there is a panel.
        if (panel->hasSelectedText(binding))
            context.findText = panel->selectedText();
        context.findCase = panel->selectedCaseSensitivity();
    }
    zvl_fill_editor_option(option, context);
}

// An image set through the style sheet wins over the theme manager's icon. The size applies to the
// style sheet image alone; the theme manager is asked by kind only.
QIcon zvl_theme_icon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid)
{
    GridStyleSheetInfo::PropID id;
    switch (kind) {
    case GridThemeManager::FocusRowIndicatorIcon:
        id = GridStyleSheetInfo::FocusRowIndicatorIcon;
        break;
    case GridThemeManager::ColumnFilterToolIcon:
        id = GridStyleSheetInfo::ColumnFilterToolIcon;
        break;
    case GridThemeManager::ColumnFilterToolBoldIcon:
        id = GridStyleSheetInfo::ColumnFilterToolBoldIcon;
        break;
    case GridThemeManager::ColumnMenuToolIcon:
        id = GridStyleSheetInfo::ColumnMenuToolIcon;
        break;
    case GridThemeManager::SortAscendingIcon:
        id = GridStyleSheetInfo::SortAscendingIcon;
        break;
    case GridThemeManager::SortDescendingIcon:
        id = GridStyleSheetInfo::SortDescendingIcon;
        break;
    case GridThemeManager::EditorPopupOk:
        id = GridStyleSheetInfo::EditorPopupOkIcon;
        break;
    case GridThemeManager::EditorPopupCancel:
        id = GridStyleSheetInfo::EditorPopupCancelIcon;
        break;
    case GridThemeManager::EditorPopupCross:
        id = GridStyleSheetInfo::EditorPopupCrossIcon;
        break;
    // Kinds with no style sheet property listed above, among them the cell button kinds that
    // GridCellButtonInfo::getIcon passes, go straight to the theme manager.
    default:
        return GridBase::themeManager()->getIcon(kind);
    }
    const QVariant &image = GridStyleSheetInfo::getProperty(grid, id);
    // An invalid variant means that the style sheet sets no such image.
    if (!image.isValid())
        return GridBase::themeManager()->getIcon(kind);
    const QPixmap pixmap = qvariant_cast<QPixmap>(image);
    // The image is fitted into size without distortion: one of 32 by 16 pixels asked for at 16 by
    // 16 becomes 16 by 8.
    return QIcon(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
