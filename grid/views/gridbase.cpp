// SPDX-License-Identifier: MIT
#include "gridbase.h"

#include <gridshadesource_p.h>
#include "gridstylesheetinfo.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewport.h"
#include "gridlayoutxml_p.h"

#include <gridfilter.h>
#include <gridmodelcontroller.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/zarveldpi.h>
#include <zarveltranslation_p.h>

#include <ixmlstream.h>
#include <xmlstream.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsavefile.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qscroller.h>
#include <QtWidgets/qstyleoption.h>

#include <type_traits>

// Joins a scroll area to the one view it shows: the viewport widget holds that view, and most
// calls here look it up through rootView() and pass the work on, with a fallback for a grid that
// has none. Qt's events come in through event() and viewportEvent() and go to the viewport, the
// view's layout or the view's options. Layout saving and loading narrows from file to device to
// XML, and each step leaves its reason for failing in one shared string. Style-sheet values go
// into a per-grid store and are read back on demand. The theme manager and the installed
// translation are shared by the whole process.
static void registerGridResources()
{
    // Registering again is harmless.
    Q_INIT_RESOURCE(ZvlGridResources);
    // The macro declares a function at the point of use, so it cannot stand inside a namespace;
    // keep this function at global scope.
    Q_INIT_RESOURCE(ZvlGridTranslations);
}

namespace
{
// Set once a grid catalogue is installed; it stays for the process.
bool translationInstalled = false;
// Null until themeManager() is first asked, and null again once the last grid has gone, so the
// next grid starts with a new manager.
GridThemeManager *theThemeManager = nullptr;
} // namespace

// The state of one grid. The shown view is not kept here: the viewport holds it, so there is no
// second pointer to keep in step.
class GridBasePrivate
{
public:
    // Handed to setViewport() in the constructor, after which the scroll area owns and deletes it.
    GridViewport *viewport = nullptr;
    // Stored and handed back for derived widgets; nothing in the base acts on it.
    int viewType = 0;
    GridStyleSheetInfo styleSheetInfo;
    // Why the last layout load or save answered false; empty after success.
    QString layoutError;

    // Answers false in every case, so a failing call can record its reason and return in one
    // statement.
    bool setLayoutError(const QString &reason)
    {
        layoutError = reason;
        return false;
    }
};

// Builds a grid without a view; until setRootView() is called the size hint, the scale factor and
// scrolling fall back on defaults or on the scroll area.
GridBase::GridBase(QWidget *parent)
    : AbstractScrollArea(parent)
    , zvl_d_GridBase(std::make_unique<GridBasePrivate>())
{
    Q_D(GridBase);
    registerGridResources();
    // The viewport must be in place before anything asks for rootView(), which goes through this
    // pointer without a null check.
    d->viewport = new GridViewport(this);
    setViewport(d->viewport);
    CommonStyle::ensureStyle();
    setFocusPolicy(Qt::StrongFocus);
    // Neither widget lets Qt fill its background before painting. The Base role still tells which
    // palette colour counts as their background.
    for (QWidget *widget : { static_cast<QWidget *>(d->viewport), static_cast<QWidget *>(this) }) {
        widget->setAutoFillBackground(false);
        widget->setBackgroundRole(QPalette::Base);
    }
    // Paired with removeGrid() in the destructor; this registration is what keeps the shared
    // manager alive.
    themeManager()->addGrid(this);
}

namespace
{
// Shadowed paths of the lower folders shade with the theme's gradient.
const bool shadeSourceRegistered = [] {
    // Runs while the library's statics are initialised, so it only stores the function. The
    // manager is looked up at each shading, which also keeps a deleted manager from being held
    // here.
    zvl_setShadeGradientSource([](const QRect &rect) { return GridBase::themeManager()->shadeGradient(rect); });
    return true;
}();
} // namespace

// Creates the manager on demand and without a lock. Don't keep the pointer beyond the life of the
// last grid, whose destructor deletes it.
GridThemeManager *GridBase::themeManager()
{
    if (!theThemeManager)
        theThemeManager = new GridThemeManager;
    return theThemeManager;
}

// The order matters: gesture, shown view, other views, then the theme manager, so that views are
// finalised while the grid's private data, its viewport and the manager still exist.
GridBase::~GridBase()
{
    // Has to come while the viewport still exists, since the gesture was tied to that widget.
    QScroller::ungrabGesture(viewport());
    setRootView(nullptr);
    // Views made on the grid but never shown go while the grid is whole,
    // through the same finalisation as a shown one.
    const QList<GridViewBase *> views = findChildren<GridViewBase *>(Qt::FindDirectChildrenOnly);
    // The list was taken beforehand, so destroying a view, which changes the grid's children, does
    // not disturb the loop.
    for (GridViewBase *view : views)
        GridViewBase::destroyView(view);
    // Tests the pointer itself, because themeManager() would create a manager just to remove a
    // grid from it. With two grids, the first to go leaves the manager in place and the second
    // deletes it.
    if (theThemeManager) {
        theThemeManager->removeGrid(this);
        if (!theThemeManager->hasGrid()) {
            delete theThemeManager;
            theThemeManager = nullptr;
        }
    }
}

GridViewBase *GridBase::rootView() const
{
    Q_D(const GridBase);
    return d->viewport->view();
}

// The grid takes charge of the view: it is destroyed when another replaces it, when null is set,
// or with the grid. Pointers to the former view are dead after this call.
void GridBase::setRootView(GridViewBase *view)
{
    Q_D(GridBase);
    GridViewBase *current = rootView();
    // Destroying the shown view and then installing it would show a view
    // that has gone.
    if (view && view == current)
        return;
    // The old view goes before the new one is installed, so during its finalisation the new view
    // is not yet the root view.
    if (current)
        GridViewBase::destroyView(current);
    d->viewport->setView(view);
    if (!view)
        return;
    // A grid polished earlier is polished again so that style-sheet rules apply with the new view
    // in place. One not yet polished is left alone, as Qt polishes it before it is first shown.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    // Comes last, so the view refreshes everything with the style values already renewed.
    view->updateOptions(GridViewOptionsAbstract::All);
}

int GridBase::storedViewType() const
{
    Q_D(const GridBase);
    return d->viewType;
}

void GridBase::setStoredViewType(int type)
{
    Q_D(GridBase);
    d->viewType = type;
}

// A derived grid overrides this to supply its own controller. The grid keeps no pointer to the one
// it makes.
GridModelController *GridBase::createController(GridViewInterface *view) const
{
    return new GridModelController(view);
}

// Every failure leaves the old file as it was and a reason in lastLayoutError().
bool GridBase::saveLayoutToFile(const QString &fileName, SaveOption options)
{
    Q_D(GridBase);
    // Nothing to write must not empty a file that holds a layout: the file
    // is replaced only once the whole document was written.
    if (!rootView())
        return d->setLayoutError(QStringLiteral("The grid has no view"));
    // Asking for nothing counts as success and leaves the file alone, but a grid without a view
    // has already failed above.
    if (options == SaveNone) {
        d->layoutError.clear();
        return true;
    }
    // QSaveFile writes to a temporary file, and commit() puts it in place of the target.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return d->setLayoutError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    // The inner call has already recorded the reason, so only the half-written file is dropped
    // here.
    if (!saveLayoutToDevice(&file, options)) {
        file.cancelWriting();
        return false;
    }
    // The inner save cleared the error, so a failure at this last step has to record its own.
    if (!file.commit())
        return d->setLayoutError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    return true;
}

// Auto-formatting is applied to the writer made here; a caller of saveLayoutToXML() sets up its
// own writer.
bool GridBase::saveLayoutToDevice(QIODevice *device, SaveOption options)
{
    Q_D(GridBase);
    if (!device)
        return d->setLayoutError(QStringLiteral("No device"));
    XmlStreamWriter writer(device);
    if (options.testFlag(SaveAutoFormatting))
        writer.setAutoFormatting(true);
    if (!saveLayoutToXML(&writer, options))
        return false;
    // A device that refused the bytes has not saved the layout.
    if (writer.hasError())
        return d->setLayoutError(QStringLiteral("The layout could not be written: %1").arg(device->errorString()));
    return true;
}

bool GridBase::saveLayoutToXML(IXmlStreamWriter *writer, SaveOption options)
{
    Q_D(GridBase);
    GridViewBase *view = rootView();
    if (!view)
        return d->setLayoutError(QStringLiteral("The grid has no view"));
    if (!writer)
        return d->setLayoutError(QStringLiteral("No writer"));
    // Cleared before the work starts, so both successful exits below leave it empty.
    d->layoutError.clear();
    if (options == SaveNone)
        return true;
    if (!view->saveToXML(writer, options)) {
        // The filter is what refuses; it keeps the reason.
        const GridFilter *filter = options.testFlag(SaveFilter) ? view->filter() : nullptr;
        // Without SaveFilter the filter took no part in this save, so whatever reason it may still
        // hold is not reported and the general text is used.
        const QString why = filter ? filter->lastError() : QString();
        return d->setLayoutError(why.isEmpty() ? QStringLiteral("The view's columns could not be written") : why);
    }
    return true;
}

bool GridBase::loadLayoutFromFile(const QString &fileName)
{
    Q_D(GridBase);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return d->setLayoutError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return loadLayoutFromDevice(&file);
}

bool GridBase::loadLayoutFromDevice(QIODevice *device)
{
    Q_D(GridBase);
    if (!device)
        return d->setLayoutError(QStringLiteral("No device"));
    XmlStreamReader reader(device);
    return loadLayoutFromXML(&reader);
}

// The file and device variants both end here. The reason is collected in a local string first,
// because the grid, and d with it, may be gone once the view has applied the document.
bool GridBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    Q_D(GridBase);
    GridViewBase *view = rootView();
    if (!view)
        return d->setLayoutError(QStringLiteral("The grid has no view"));
    if (!reader)
        return d->setLayoutError(QStringLiteral("No reader"));
    // The view may delete the grid from a handler while it applies.
    QPointer<GridBase> guard(this);
    QString why;
    {
        // Lives in its own block around the load; its reason is copied to why before the block
        // ends.
        ZvlLayoutXml::ScopedPass reasons(nullptr, false);
        if (view->loadFromXML(reader)) {
            if (guard)
                d->layoutError.clear();
            // The load itself succeeded, so the answer is true even if a handler deleted the grid;
            // only the access to d is skipped.
            return true;
        }
        why = reasons.error();
    }
    if (guard)
        d->setLayoutError(why.isEmpty() ? QStringLiteral("The layout document is refused") : why);
    return false;
}

QString GridBase::lastLayoutError() const
{
    Q_D(const GridBase);
    return d->layoutError;
}

// Follows the view's layout once there is one; otherwise 200 by 200, scaled to the screen's DPI.
QSize GridBase::sizeHint() const
{
    const GridViewBase *view = rootView();
    if (view && view->layout())
        return view->layout()->sizeHint();
    return zvl_DPIScaled(QSize(200, 200), this);
}

// With a view the scale is the zoom factor in its options, and the scroll area's own factor is not
// consulted.
double GridBase::scaleFactor() const
{
    const GridViewBase *view = rootView();
    return view && view->options() ? view->options()->zoomFactor() : AbstractScrollArea::scaleFactor();
}

bool GridBase::setScaleFactor(double factor)
{
    GridViewBase *view = rootView();
    if (!view || !view->options())
        return AbstractScrollArea::setScaleFactor(factor);
    const double before = view->options()->zoomFactor();
    view->options()->setZoomFactor(factor);
    return view->options()->zoomFactor() != before;
}

// After one success later calls answer true and ignore their name, so the language cannot be
// switched this way. A failed call may be repeated. The resources are registered here too, as this
// may run before any grid exists.
bool GridBase::loadTranslation(const QString &name)
{
    if (translationInstalled)
        return true;
    registerGridResources();
    translationInstalled = zvl_installTranslation(QStringLiteral(":/translations/grid"), name);
    return translationInstalled;
}

// Looks the text up under a fixed context, which has to match the one in the catalogue. The -1
// means the text has no plural forms.
QString GridBase::tr_compatible(const char *sourceText, const char *disambiguation)
{
    return QCoreApplication::translate("Zarvel::GridBase", sourceText, disambiguation, -1);
}

bool GridBase::event(QEvent *event)
{
    switch (event->type()) {
    // Palette and font changes end here and do not reach the scroll area's handler, while a style
    // change is also passed on to it.
    case QEvent::PaletteChange:
        paletteChanged();
        event->accept();
        return true;
    case QEvent::FontChange:
        fontChanged();
        event->accept();
        return true;
    case QEvent::StyleChange:
        styleChanged();
        return AbstractScrollArea::event(event);
    // Calls event() through QObject, where it is public; in QWidget it is protected. The grid
    // holds the focus, so these events arrive here rather than at the viewport.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::InputMethodQuery:
        // The viewport does the grid's keyboard and input-method handling.
        return static_cast<QObject *>(viewport())->event(event);
    default:
        return AbstractScrollArea::event(event);
    }
}

// Only the option's copy of the palette is changed, so the frame is drawn see-through while the
// widget keeps its colours.
void GridBase::initStyleOption(QStyleOptionFrame *option) const
{
    AbstractScrollArea::initStyleOption(option);
    const GridViewBase *view = rootView();
    if (!view || !view->options() || !view->options()->isTransparentBackground())
        return;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        option->palette.setBrush(group, QPalette::Base, QBrush(Qt::transparent));
        option->palette.setBrush(group, QPalette::Button, QBrush(Qt::transparent));
    }
}

// Returning false lets Qt carry on and deliver the event to the viewport widget; returning true
// ends it here.
bool GridBase::viewportEvent(QEvent *event)
{
    // The wheel goes to the viewport first, so the view can use it; only when it is not accepted
    // does the scroll area get it.
    if (event->type() == QEvent::Wheel) {
        event->setAccepted(false);
        if (static_cast<QObject *>(viewport())->event(event) && event->isAccepted())
            return true;
    }
    // Events may arrive already accepted, so the flag is cleared; if it is set afterwards, the
    // scroll area did it.
    event->setAccepted(false);
    const bool result = AbstractScrollArea::viewportEvent(event);
    if (event->isAccepted())
        return result;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // The viewport widget handles these itself.
        return false;
    default:
        return result;
    }
}

// With a view, dx and dy only tell which bar moved; the layout is given the absolute position. A
// dx of -30 that leaves the bar at 130 passes 130.
void GridBase::scrollContentsBy(int dx, int dy)
{
    GridViewBase *view = rootView();
    if (!view || !view->layout()) {
        AbstractScrollArea::scrollContentsBy(dx, dy);
        return;
    }
    // The viewport mirrors the scene itself right to left, and Qt shows the
    // bar mirrored: the bar's value is the distance from the start in either
    // direction, as the view's own stepping takes it (not the scroll area's
    // offset, which counts from the left edge of unmirrored content).
    if (dx != 0)
        view->layout()->scrollHorChanged(horizontalScrollBar()->value());
    if (dy != 0)
        view->layout()->scrollVerChanged(int(verticalOffset()));
}

// Without a view nothing happens. The viewport gets the grid's palette before the view updates, so
// the update already sees the new colours.
void GridBase::paletteChanged()
{
    GridViewBase *view = rootView();
    if (!view)
        return;
    viewport()->setPalette(palette());
    view->updateOptions(GridViewOptionsAbstract::PaletteChanged);
}

void GridBase::fontChanged()
{
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::FontChanged);
}

// The stale style values and the shared theme are dealt with first, because the view reads them
// when it updates.
void GridBase::styleChanged()
{
    Q_D(GridBase);
    CommonStyle::ensureStyle();
    // A style sheet in force sets its values again as it repolishes the
    // grid; without one, values from an earlier sheet would outlive it.
    if (!testAttribute(Qt::WA_StyleSheet))
        d->styleSheetInfo.clear();
    themeManager()->styleChanged();
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::StyleChanged);
}

// Gives direct access to the store, valid as long as the grid. Writing through it does not refresh
// the view.
GridStyleSheetInfo &GridBase::styleSheetInfo()
{
    Q_D(GridBase);
    return d->styleSheetInfo;
}

const GridStyleSheetInfo &GridBase::styleSheetInfo() const
{
    Q_D(const GridBase);
    return d->styleSheetInfo;
}

namespace
{
// Numbers and bools are passed by value, everything else by const reference: int stays int, QColor
// becomes const QColor &. This has to agree with the setters declared in the header.
template<typename T>
using StyleArgument = std::conditional_t<std::is_arithmetic_v<T>, T, const T &>;
} // namespace

// Defines one getter and setter pair on the style store. The getter returns a default-constructed
// value when the stored variant is invalid or does not convert, so a height of 0 may just mean
// that none was set. The setter names Type explicitly, so the variant holds exactly the type the
// getter asks for.
#define ZVL_GRID_STYLE_PROPERTY(Type, Accessor, Id)                                                      \
    Type GridBase::get##Accessor() const                                                                  \
    {                                                                                                     \
        Q_D(const GridBase);                                                                              \
        return qvariant_cast<Type>(d->styleSheetInfo.getProperty(GridStyleSheetInfo::Id));               \
    }                                                                                                     \
    void GridBase::set##Accessor(StyleArgument<Type> value)                                               \
    {                                                                                                     \
        Q_D(GridBase);                                                                                    \
        d->styleSheetInfo.setProperty(GridStyleSheetInfo::Id, QVariant::fromValue<Type>(value));          \
    }

// Each row needs its declarations and Q_PROPERTY in the header and its identifier in
// GridStyleSheetInfo. Accessor and identifier may differ: getFilterToolIcon() reads
// ColumnFilterToolIcon.
ZVL_GRID_STYLE_PROPERTY(QColor, FixedSeparatorColor, FixedSeparatorColor)
ZVL_GRID_STYLE_PROPERTY(int, FixedSeparatorWidth, FixedSeparatorWidth)
ZVL_GRID_STYLE_PROPERTY(int, FixedSeparatorStyle, FixedSeparatorStyle)
ZVL_GRID_STYLE_PROPERTY(QColor, ViewBackgroundColor, ViewBackgroundColor)
ZVL_GRID_STYLE_PROPERTY(int, HeaderHeight, HeaderHeight)
ZVL_GRID_STYLE_PROPERTY(QColor, HeaderColor, HeaderColor)
ZVL_GRID_STYLE_PROPERTY(QBrush, HeaderBrush, HeaderBrush)
ZVL_GRID_STYLE_PROPERTY(QColor, HeaderTextColor, HeaderTextColor)
ZVL_GRID_STYLE_PROPERTY(QFont, HeaderTextFont, HeaderTextFont)
ZVL_GRID_STYLE_PROPERTY(int, HeaderTextFontSize, HeaderTextFontSize)
ZVL_GRID_STYLE_PROPERTY(QString, HeaderTextFontFamily, HeaderTextFontFamily)
ZVL_GRID_STYLE_PROPERTY(QColor, HeaderBorderColor, HeaderBorderColor)
ZVL_GRID_STYLE_PROPERTY(int, HeaderBorderSize, HeaderBorderSize)
ZVL_GRID_STYLE_PROPERTY(int, HeaderBorderStyle, HeaderBorderStyle)
ZVL_GRID_STYLE_PROPERTY(int, SummaryItemHeight, SummaryItemHeight)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryItemTextColor, SummaryItemTextColor)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryItemBackgroundColor, SummaryItemBackgroundColor)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryItemBorderColor, SummaryItemBorderColor)
ZVL_GRID_STYLE_PROPERTY(int, SummaryItemBorderSize, SummaryItemBorderSize)
ZVL_GRID_STYLE_PROPERTY(int, SummaryItemBorderStyle, SummaryItemBorderStyle)
ZVL_GRID_STYLE_PROPERTY(int, SummaryGroupItemHeight, SummaryGroupItemHeight)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryGroupItemTextColor, SummaryGroupItemTextColor)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryGroupItemBackgroundColor, SummaryGroupItemBackgroundColor)
ZVL_GRID_STYLE_PROPERTY(QColor, SummaryGroupItemBorderColor, SummaryGroupItemBorderColor)
ZVL_GRID_STYLE_PROPERTY(int, SummaryGroupItemBorderSize, SummaryGroupItemBorderSize)
ZVL_GRID_STYLE_PROPERTY(int, SummaryGroupItemBorderStyle, SummaryGroupItemBorderStyle)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel0, GroupColorLevel0)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel1, GroupColorLevel1)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel2, GroupColorLevel2)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel3, GroupColorLevel3)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel4, GroupColorLevel4)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel5, GroupColorLevel5)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel6, GroupColorLevel6)
ZVL_GRID_STYLE_PROPERTY(QColor, GroupColorLevel7, GroupColorLevel7)
ZVL_GRID_STYLE_PROPERTY(int, KeepGroupLevelExpanded, KeepGroupLevelExpanded)
ZVL_GRID_STYLE_PROPERTY(bool, ColumnAutoWidth, ColumnAutoWidth)
ZVL_GRID_STYLE_PROPERTY(bool, RowAutoHeight, RowAutoHeight)
ZVL_GRID_STYLE_PROPERTY(QPixmap, FocusRowIndicatorIcon, FocusRowIndicatorIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, SortAscendingIcon, SortAscendingIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, SortDescendingIcon, SortDescendingIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, FilterToolIcon, ColumnFilterToolIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, FilterToolBoldIcon, ColumnFilterToolBoldIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, ColumnMenuToolIcon, ColumnMenuToolIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, EditorPopupOkIcon, EditorPopupOkIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, EditorPopupCancelIcon, EditorPopupCancelIcon)
ZVL_GRID_STYLE_PROPERTY(QPixmap, EditorPopupCrossIcon, EditorPopupCrossIcon)
ZVL_GRID_STYLE_PROPERTY(int, GridLineWidth, GridLineWidth)
ZVL_GRID_STYLE_PROPERTY(int, ColumnHeight, ColumnHeight)
ZVL_GRID_STYLE_PROPERTY(int, CellHeight, CellHeight)

#undef ZVL_GRID_STYLE_PROPERTY
