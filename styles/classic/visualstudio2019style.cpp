// SPDX-License-Identifier: MIT
// The Visual Studio look: its themes, configuration, fonts, frame colour,
// polish, sizes and standard images. The painting is in
// visualstudio2019style_paint.cpp (standard controls) and
// visualstudio2019style_dock.cpp (title bars, docking, tabs and ribbon).
#include "visualstudio2019style.h"
#include "visualstudio2019style_p.h"
#include "officestyle_p.h"

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtreeview.h>

// VisualStudio2019StylePrivate

VisualStudio2019StylePrivate::VisualStudio2019StylePrivate() = default;

VisualStudio2019StylePrivate::~VisualStudio2019StylePrivate() = default;

// The returned name goes to setStyleConfig() as the theme to load, so it is a lookup key and not
// display text. Blue has no case of its own: it shares the default with values outside the enum.
QString VisualStudio2019StylePrivate::themeName(int theme)
{
    switch (theme) {
    case VisualStudio2019Style::Dark: return QStringLiteral("Dark");
    case VisualStudio2019Style::Light: return QStringLiteral("Light");
    default: return QStringLiteral("Blue");
    }
}

// Reads the theme member, so the member has to be set before this runs. The constructor calls it
// once for the initial theme, and setTheme() calls it again after each change.
void VisualStudio2019StylePrivate::updateTheme()
{
    Q_Q(CommonStyle);
    q->setStyleConfig(resourceFolder(), themeName(theme));
}

// Searches depth first and returns the first match. The class is compared by name, so the ribbon's
// own header is not needed here. The widget passed in is not tested itself, only its descendants;
// zvl_isBackstageVisible() covers that case.
QWidget *VisualStudio2019StylePrivate::zvl_findRibbonBar(const QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    for (QObject *child : widget->children()) {
        // children() also holds layouts, actions and other plain objects, which the cast filters
        // out.
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget == nullptr)
            continue;
        if (childWidget->inherits("RibbonBar"))
            return childWidget;
        if (QWidget *found = zvl_findRibbonBar(childWidget))
            return found;
    }
    return nullptr;
}

// Accepts the ribbon itself or any widget above it. A null widget, a missing ribbon and a ribbon
// without the property all give false, because an invalid QVariant converts to false.
bool VisualStudio2019StylePrivate::zvl_isBackstageVisible(const QWidget *widget)
{
    const QWidget *ribbon = widget != nullptr && widget->inherits("RibbonBar") ? widget : zvl_findRibbonBar(widget);
    return ribbon != nullptr && ribbon->property("backstageVisible").toBool();
}

bool VisualStudio2019StylePrivate::isZarvelStyle() const
{
    return true;
}

// Starts from the base list and gives the three ribbon keys one shared font; insert() replaces a
// value the base may already have set for them.
QMap<QString, QFont> VisualStudio2019StylePrivate::getFontList() const
{
    QMap<QString, QFont> list = CommonStylePrivate::getFontList();
    const QFont font = ZvlClassicStyle::ribbonFontList(QStringLiteral("Microsoft Sans Serif"), 2.0)
                           .value(QStringLiteral("RibbonBar"));
    for (const char *key : { "RibbonBar", "RibbonStatusBar", "RibbonBackstageView" })
        list.insert(QLatin1String(key), font);
    return list;
}

// Works on a copy, so the caller's palette keeps its Mid. Just the group that matches the active
// flag is changed before the base picks its colour.
QColor VisualStudio2019StylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const
{
    // The engine reads the frame from Mid; the look keeps it in its own entry.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    QPalette copy = palette;
    copy.setBrush(group, QPalette::Mid,
                  QBrush(colorSubControl(QStringLiteral("QMainWindow"), QStringLiteral("MainFrameWindow"), group,
                                         QPalette::Dark)));
    return CommonStylePrivate::titleBarFrameColor(copy, active, officeFrame);
}

// Chooses the variant of a shaded arrow for standardPixmap(). False means that this look has no
// arrow for the case, and the caller then falls back to the base style's image.
bool VisualStudio2019StylePrivate::arrowImageState(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                                   const QWidget *widget, ImageState *state) const
{
    const bool enabled = opt != nullptr && (opt->state & QStyle::State_Enabled);
    if (qobject_cast<const QScrollBar *>(widget) != nullptr) {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
        if (slider == nullptr)
            return false;
        // Down and right arrows sit on the button that adds a line, up and left arrows on the one
        // that subtracts. The option describes the whole scroll bar, so the arrow has to be
        // matched to its button before activeSubControls says anything about it.
        const QStyle::SubControl button = sp == QStyle::SP_ArrowDown || sp == QStyle::SP_ArrowRight
            ? QStyle::SC_ScrollBarAddLine
            : QStyle::SC_ScrollBarSubLine;
        *state = Color3;
        if (slider->activeSubControls & button) {
            if (!enabled)
                *state = Color3;
            else
                *state = (slider->state & QStyle::State_Sunken) ? Color2 : Color1;
        }
        return true;
    }
    // Blue combo boxes skip this block and take the plain Black or Gray at the end. In the other
    // two themes an open or pressed box gets Black2. Reading opt->state is possible there because
    // enabled is false for a null option.
    if (qobject_cast<const QComboBox *>(widget) != nullptr
        && (theme == VisualStudio2019Style::Dark || theme == VisualStudio2019Style::Light)) {
        if (sp != QStyle::SP_ArrowDown)
            return false;
        if (!enabled)
            *state = Gray;
        else
            *state = (opt->state & (QStyle::State_On | QStyle::State_Sunken)) ? Black2 : Black;
        return true;
    }
    *state = enabled ? Black : Gray;
    return true;
}

// VisualStudio2019Style

VisualStudio2019Style::VisualStudio2019Style()
    : CommonStyle(*new VisualStudio2019StylePrivate)
{
    // Comes before updateTheme(), which points the configuration at the resource folder.
    zvl_registerClassicStyleResources();
    Q_D(VisualStudio2019Style);
    d->updateTheme();
}

VisualStudio2019Style::~VisualStudio2019Style() = default;

VisualStudio2019Style::Theme VisualStudio2019Style::theme() const
{
    Q_D(const VisualStudio2019Style);
    return Theme(d->theme);
}

// Setting the current theme again does nothing. Otherwise the member changes before updateTheme()
// reads it, and both steps stay inside the beginUpdate() and endUpdate() pair.
void VisualStudio2019Style::setTheme(Theme theme)
{
    Q_D(VisualStudio2019Style);
    if (d->theme == int(theme))
        return;
    d->beginUpdate(true);
    d->theme = int(theme);
    d->updateTheme();
    d->endUpdate(true);
}

void VisualStudio2019Style::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    // Item views paint on their viewport, so the hover attribute has to go there for the items to
    // be repainted as the pointer enters and leaves. Tab bars are told not to stretch their tabs
    // over the spare width.
    if (qobject_cast<QListView *>(widget) != nullptr || qobject_cast<QTreeView *>(widget) != nullptr)
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if (auto *tabBar = qobject_cast<QTabBar *>(widget))
        tabBar->setExpanding(false);
}

void VisualStudio2019Style::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
}

void VisualStudio2019Style::polish(QApplication *app)
{
    CommonStyle::polish(app);
}

// Menu bar items are measured from their text alone: with a font height of 16 and a text of 40 by
// 16, the item is 40 + 16 + 1 = 57 wide and 16 + 8 = 24 high. Item view rows take the base size
// plus the header margin above and below.
QSize VisualStudio2019Style::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                              const QWidget *widget) const
{
    QSize size;
    if (ct == CT_MenuBarItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt)) {
            const QRect text = item->fontMetrics.boundingRect(item->text);
            const int fh = item->fontMetrics.height();
            size = QSize(text.width() + fh + 1, text.height() + fh / 2);
        }
    } else if (ct == CT_ItemViewItem) {
        size = CommonStyle::sizeFromContents(ct, opt, contentsSize, widget);
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, opt, widget);
    }
    // A default QSize is -1 by -1, so types not handled above fail this test and go to the base,
    // as does a size that came out empty.
    if (size.width() > 0 && size.height() > 0)
        return size;
    return CommonStyle::sizeFromContents(ct, opt, contentsSize, widget);
}

QPixmap VisualStudio2019Style::standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const
{
    Q_D(const VisualStudio2019Style);
    // The docking images come first because they depend on the widget: a title bar button needs
    // its own down arrow, not the general shaded one below.
    const QPixmap dock = d->dockStandardPixmap(sp, opt, widget);
    if (!dock.isNull())
        return dock;
    const char *image = nullptr;
    switch (sp) {
    case SP_ArrowUp: image = "Image_ShadedArrowUp"; break;
    case SP_ArrowDown: image = "Image_ShadedArrowDown"; break;
    case SP_ArrowLeft: image = "Image_ShadedArrowLeft"; break;
    case SP_ArrowRight: image = "Image_ShadedArrowRight"; break;
    default: break;
    }
    CommonStylePrivate::ImageState state = CommonStylePrivate::Black;
    if (image != nullptr && d->arrowImageState(sp, opt, widget, &state)) {
        const QPixmap pixmap = d->standardPixmap(QLatin1String(image), state, widget);
        if (!pixmap.isNull())
            return pixmap;
    }
    return CommonStyle::standardPixmap(sp, opt, widget);
}
