// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "commonstyle_confignames_p.h"
#include "styleclasses_p.h"

#include <fluenticonsregular.h>
#include <segoemdl2font.h>
#include <stylehelper.h>
#include <zvlbaseresources_p.h>
#include <qtprivate_p.h>
#include <zarvelanimation_p.h>

#include <zarveldpi.h>
#include <zarveldpi_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qstyleoption.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qwidget.h>

#include <cmath>
#include <typeinfo>


namespace
{
const QLatin1String stemGroupOption("group_option");
const QLatin1String stemQuickAccessButton("qaccess_button");
const QLatin1String stemShadedArrowDown("indicator_shadedarrowdown");
const QLatin1String stemShadedArrowUp("indicator_shadedarrowup");

// A copy in which every opaque black pixel becomes the opaque colour.
QPixmap replaceBlack(const QPixmap &pixmap, const QColor &color)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // The glyphs are black ink with soft edges: the edge pixels take the colour
    // too, keeping their coverage, or a light glyph shrinks to its few opaque
    // pixels on a dark strip.
    const QRgb target = color.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0 && qAlpha(line[x]) != 0)
                line[x] = target | (line[x] & 0xFF000000u);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

int colorBrightness(const QColor &color)
{
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}
} // namespace

using ZvlStyleClass::selfOrAncestorInherits;

CommonStylePrivate::CommonStylePrivate()
    : QObject(nullptr)
    , configIndex(&config, ZvlConfigNames::metricNames, ZvlConfigNames::MetricCount, ZvlConfigNames::hintNames,
                  ZvlConfigNames::HintCount, ZvlConfigNames::classNames, ZvlConfigNames::ClassCount)
{ }

CommonStylePrivate::~CommonStylePrivate()
{
    // The animation list stops its timer and frees the animations still
    // running without touching their targets, which may already be gone.
}

void CommonStylePrivate::attach(CommonStyle *style)
{
    q_ptr = style;
    m_baseStyle = ZvlQtPrivate::proxyBaseStyleMember(style);
    m_baseStyleAddress = ZvlQtPrivate::guardedAddress(m_baseStyle);
    // The object is complete by now: a derived private class is made before
    // the style it is handed to.
    m_ownClass = typeid(*this) == typeid(CommonStylePrivate);
}

QStyle *CommonStylePrivate::readBaseStyle() const
{
    Q_Q(const CommonStyle);
    QStyle *style = m_baseStyle != nullptr ? m_baseStyle->data() : nullptr;
    if (style == nullptr)
        style = q->baseStyle();
    m_knownBaseStyle = style != nullptr && m_baseStyleAddress != nullptr && style->parent() == q ? style : nullptr;
    return style;
}

void CommonStylePrivate::init()
{
    Q_Q(CommonStyle);
    zvl_initializeDrawingResources();
    qInitResources_ZvlBaseResources();
    // Constructing the icon-font objects adds their fonts to the font database.
    {
        SegoeMDL2Font mdl2;
        FluentIconsRegular fluent;
    }
    q->setProperty("zvl_win32_glow", QVariant::fromValue(uint(2)));

    if (isZarvelStyle())
        return;

    q->setStyleConfig(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));

    struct Prefill
    {
        QLatin1String stem;
        const char *id;
        bool ltGrayAndWhite;
    };
    const Prefill prefills[] = {
        { stemGroupOption, "Image_GroupOption", false },
        { stemQuickAccessButton, "Image_RibbonButtonPopupMenu", true },
        { stemShadedArrowDown, "Image_ShadedArrowDown", false },
        { stemShadedArrowUp, "Image_ShadedArrowUp", false },
    };
    for (const Prefill &prefill : prefills) {
        const QPixmap pixmap = loadIcon(prefill.stem, nullptr);
        if (pixmap.isNull())
            continue;
        const QString id = QLatin1String(prefill.id);
        m_pixmapCaches[Black].insert(id, pixmap);
        m_pixmapCaches[Gray].insert(id, replaceBlack(pixmap, QColor(0x5A, 0x5A, 0x5A)));
        if (prefill.ltGrayAndWhite) {
            m_pixmapCaches[LtGray].insert(id, replaceBlack(pixmap, QColor(0x9A, 0x9A, 0x9A)));
            m_pixmapCaches[White].insert(id, replaceBlack(pixmap, QColor(0xFF, 0xFF, 0xFF)));
        }
    }
}

void CommonStylePrivate::initStandardPalette(QPalette &palette) const
{
    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    for (int role = QPalette::WindowText; role <= QPalette::Accent; ++role) {
        for (QPalette::ColorGroup group : groups)
            setPaletteFromGlobal(group, QPalette::ColorRole(role), palette);
    }
}

bool CommonStylePrivate::isZarvelStyle() const
{
    return false;
}

QMap<QString, QPalette> CommonStylePrivate::getPaletteList() const
{
    Q_Q(const CommonStyle);
    QMap<QString, QPalette> list = config.getPaletteList();
    if (m_flags & ScrollBarsIgnored)
        list.insert(QStringLiteral("QScrollBar"), q->baseStyle()->standardPalette());
    if (m_flags & DialogsIgnored)
        list.insert(QStringLiteral("QDialog"), q->baseStyle()->standardPalette());
    if (isZarvelStyle())
        return list;

    list.insert(QStringLiteral("GridBase"), QApplication::palette("QHeaderView"));

    QPalette ribbon = QApplication::palette("QMenuBar");
    const QPalette mainWindow = QApplication::palette("QMainWindow");
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        ribbon.setBrush(group, QPalette::Base, mainWindow.brush(group, QPalette::Base));
    list.insert(QStringLiteral("RibbonBar"), ribbon);

    QPalette popup;
    popup.setColor(QPalette::Window, darkBackgroundLight(popup));
    // The button colour is derived from the palette whose window colour was
    // just changed, so an override that reads Window sees the new value.
    popup.setColor(QPalette::Button, darkBackgroundLight(popup));
    list.insert(QStringLiteral("OfficePopupMenu"), popup);

    QPalette dockTitleBar;
    dockTitleBar.setColor(QPalette::Active, QPalette::Window, dockTitleBar.color(QPalette::Highlight).lighter(150));
    dockTitleBar.setBrush(QPalette::Inactive, QPalette::Window, QGuiApplication::palette().brush(QPalette::Window));
    list.insert(QStringLiteral("DockTitleBar"), dockTitleBar);

    QPalette titleButton;
    titleButton.setBrush(QPalette::HighlightedText, QBrush(titleButton.color(QPalette::ButtonText)));
    list.insert(QStringLiteral("DockWidgetTitleButton"), titleButton);

    QPalette diamond;
    const QBrush highlight = diamond.brush(QPalette::Highlight);
    const QColor darkWindow = QColor::fromRgb(StyleHelper::colorMakeDarker(diamond.color(QPalette::Window).rgb(), 0.5));
    diamond.setBrush(QPalette::Active, QPalette::Mid, highlight);
    diamond.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    diamond.setColor(QPalette::Inactive, QPalette::Mid, darkWindow);
    diamond.setColor(QPalette::Inactive, QPalette::Highlight, darkWindow);
    list.insert(QStringLiteral("DockGuideDiamond"), diamond);

    QPalette phantom;
    phantom.setColor(QPalette::Active, QPalette::Highlight,
                     QColor::fromRgb(StyleHelper::colorMakeLighter(phantom.color(QPalette::Highlight).rgb(), 0.85)));
    list.insert(QStringLiteral("DockWidgetPhantomWidget"), phantom);
    return list;
}

QMap<QString, QFont> CommonStylePrivate::getFontList() const
{
    QMap<QString, QFont> list;
    if (isZarvelStyle())
        return list;
    QFont font = QApplication::font("QMenuBar");
    // A pixel-sized font has no point size to lower; it is kept as it is
    // rather than handed a negative size.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 2.0);
    list.insert(QStringLiteral("RibbonBar"), font);
    list.insert(QStringLiteral("RibbonStatusBar"), font);
    list.insert(QStringLiteral("RibbonBackstageView"), font);
    return list;
}

bool CommonStylePrivate::drawFrameMenu(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return selfOrAncestorInherits(widget, ZvlStyleClass::RibbonSystemMenu);
}

bool CommonStylePrivate::drawFrameStatusBarItem(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return selfOrAncestorInherits(widget, ZvlStyleClass::QStatusBar);
}

bool CommonStylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonQuickAccessBar);
}

bool CommonStylePrivate::drawWorkspace(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    painter->fillRect(opt->rect, opt->palette.brush(QPalette::Dark));
    return true;
}

bool CommonStylePrivate::drawRibbonTabBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return true;
}

int CommonStylePrivate::basePixelMetric(QStyle::PixelMetric pm, const QStyleOption *, const QWidget *widget) const
{
    if (pm == QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize))
        return configIndex.pixelMetric(widget, int(ZvlConfigNames::NoClass), ZvlConfigNames::ToggleSwitchThumbSize, 0);
    return ZVL_UNSET_VALUE;
}

// What the hooks above and the declining ribbon, navigation edge and grid
// metric hooks answer; keep it in step with them.
bool CommonStylePrivate::hookAnswersPixelMetric(HookFamily family, QStyle::PixelMetric pm) const
{
    // Which hooks a derived class overrides cannot be told from here: unless
    // it keeps the common style's, each of them may answer anything.
    if (!metricHooksAreCommon())
        return true;
    // Keep in step with the metric hooks' bodies: a metric left out here is
    // never offered to its hook.
    switch (family) {
    case BaseHooks: return pm == QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize);
    case GridHooks:
        return pm == QStyle::PixelMetric(CommonStyle::PM_GridGroupPanelHeight)
            || pm == QStyle::PixelMetric(CommonStyle::PM_GridSmallToolButtonSize);
    case NavigationEdgeHooks:
        switch (pm) {
        case QStyle::PM_TabBarTabHSpace:
        case QStyle::PM_TabBarTabVSpace:
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical:
        case QStyle::PM_TabBarIconSize:
        case QStyle::PM_TabCloseIndicatorWidth:
        case QStyle::PM_TabCloseIndicatorHeight: return true;
        default: return false;
        }
    case RibbonHooks: return ZvlRibbonStyle::answersPixelMetric(pm);
    }
    return false;
}

bool CommonStylePrivate::metricHooksAreCommon() const
{
    return typeid(*this) == typeid(CommonStylePrivate);
}

quint64 CommonStylePrivate::hookPixelMetricClasses(HookFamily family, QStyle::PixelMetric pm) const
{
    if (!metricHooksAreCommon())
        return 0;
    using namespace ZvlStyleClass;
    // Keep in step with the metric hooks' bodies: a hook is not offered a
    // metric for a widget outside the classes given here.
    switch (family) {
    case NavigationEdgeHooks:
        switch (pm) {
        case QStyle::PM_TabBarTabHSpace:
        case QStyle::PM_TabBarTabVSpace:
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical:
        case QStyle::PM_TabBarIconSize: return bit(NavigationTabBar);
        case QStyle::PM_TabCloseIndicatorWidth:
        case QStyle::PM_TabCloseIndicatorHeight: return bit(AbstractTabCloseButton);
        default: return 0;
        }
    case RibbonHooks: return ZvlRibbonStyle::pixelMetricClasses(pm);
    case BaseHooks:
    case GridHooks: return 0;
    }
    return 0;
}

QBrush CommonStylePrivate::brushSubControl(const QString &className, const QString &subControlId,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QBrush();
    if (const QBrush *brush = configIndex.subControlBrush(className, subControlId, group, role))
        return *brush;
    return config.brushSubControl(className, subControlId, group, role);
}

QColor CommonStylePrivate::colorSubControl(const QString &className, const QString &subControlId,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QColor();
    const QBrush *brush = configIndex.subControlBrush(className, subControlId, group, role);
    return brush != nullptr ? brush->color() : QColor();
}

QColor CommonStylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::Window).darker(200);
}

QColor CommonStylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                                const QWidget *) const
{
    const QColor h = palette.color(QPalette::Highlight);
    const bool dark = colorBrightness(palette.color(QPalette::Base)) < 143;
    const QColor c135 = dark ? h.lighter(135) : h.darker(135);
    const QColor c155 = dark ? h.lighter(155) : h.darker(155);
    if (border)
        return pressed ? c135 : h;
    return pressed ? c155 : h;
}

QColor CommonStylePrivate::titleBarWindowColor(const QPalette &palette, bool active, bool) const
{
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Base);
}

QColor CommonStylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool) const
{
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Mid);
}

QStyle *CommonStylePrivate::effectiveStyle(QStyle *style)
{
    if (style != nullptr && style->inherits("QStyleSheetStyle")) {
        if (CommonStyle *common = style->findChild<CommonStyle *>())
            return common;
    }
    return style;
}

void CommonStylePrivate::beginUpdate(bool update)
{
    if (!update)
        return;
    Q_Q(CommonStyle);
    QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    if (effectiveStyle(QApplication::style()) == q)
        q->unpolish(app);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->testAttribute(Qt::WA_WState_Polished) && effectiveStyle(widget->style()) == q)
            q->unpolish(widget);
    }
}

void CommonStylePrivate::endUpdate(bool update)
{
    if (!update)
        return;
    Q_Q(CommonStyle);
    QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    if (effectiveStyle(QApplication::style()) == q) {
        QApplication::setPalette(QGuiApplication::palette());
        q->polish(app);
    }
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->testAttribute(Qt::WA_WState_Polished) && effectiveStyle(widget->style()) == q)
            q->polish(widget);
    }
    // Widgets may go away while they handle the event; each is guarded.
    QList<QPointer<QWidget>> targets;
    for (QWidget *widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetStyle) && effectiveStyle(widget->style()) == q)
            targets.append(widget);
    }
    for (const QPointer<QWidget> &widget : std::as_const(targets)) {
        if (widget.isNull())
            continue;
        QEvent event(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &event);
    }
}

void CommonStylePrivate::updateStyle()
{
    for (QHash<QString, QPixmap> &cache : m_pixmapCaches)
        cache.clear();
    for (int state = Black; state < ImageStateCount; ++state)
        m_stateColors[state] = config.standardColorPixmap(uint(state));
}

QHash<QString, QPixmap> &CommonStylePrivate::pixmapCache(ImageState state)
{
    return const_cast<QHash<QString, QPixmap> &>(std::as_const(*this).pixmapCache(state));
}

namespace
{
// A state outside the table draws as black, as it always has.
int stateIndex(CommonStylePrivate::ImageState state)
{
    return state >= CommonStylePrivate::Black && state < CommonStylePrivate::ImageStateCount
        ? int(state)
        : int(CommonStylePrivate::Black);
}
} // namespace

const QHash<QString, QPixmap> &CommonStylePrivate::pixmapCache(ImageState state) const
{
    return m_pixmapCaches[stateIndex(state)];
}

QColor CommonStylePrivate::stateColor(ImageState state) const
{
    return m_stateColors[stateIndex(state)];
}

// widgetStyleSupport for a widget while dialogs or scroll bars are left to the
// base style.
bool CommonStylePrivate::ignoredWidgetSupport(const QWidget *widget) const
{
    if ((m_flags & ScrollBarsIgnored) && ZvlStyleClass::inherits(widget, ZvlStyleClass::QScrollBar))
        return false;
    if ((m_flags & DialogsIgnored) && selfOrAncestorInherits(widget, ZvlStyleClass::QDialog))
        return false;
    return true;
}

void CommonStylePrivate::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                                              QPalette &palette) const
{
    config.setPaletteFromGlobal(group, role, palette);
}

bool CommonStylePrivate::showToolTip(const QPoint &, QWidget *)
{
    return false;
}

QString CommonStylePrivate::widgetPixmapName(const QString &className, const QString &id) const
{
    return config.widgetPixmapName(className, id);
}

void CommonStylePrivate::startAnimation(ZarvelAnimation *animation)
{
    Q_Q(CommonStyle);
    // The timer is delivered to the public style, whose event() ticks it.
    m_animations.setTimerReceiver(q);
    m_animations.startAnimation(animation);
}

void CommonStylePrivate::stopAnimation(const QObject *target)
{
    m_animations.stopAnimation(target);
}

ZarvelAnimation *CommonStylePrivate::findAnimation(const QObject *target) const
{
    return m_animations.findAnimation(target);
}

void CommonStylePrivate::doTimer()
{
    m_animations.doTimer();
}

bool CommonStylePrivate::isUse96Dpi()
{
    return QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
}

// The DPI rules live in the kernel; these keep the names derived styles call.
double CommonStylePrivate::dpiScaleFactor(const QWidget *widget)
{
    return zvl_DPIScaleFactor(widget);
}

double CommonStylePrivate::dpiScaledF(double value, const QWidget *widget)
{
    return zvl_DPIScaledF(value, widget);
}

int CommonStylePrivate::dpiScaled(int value, const QWidget *widget)
{
    return zvl_DPIScaled(value, widget);
}

int CommonStylePrivate::pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *, const QWidget *widget)
{
    if (metric != QStyle::PM_TitleBarHeight)
        return ZVL_UNSET_VALUE;
    if (widget == nullptr)
        return dpiScaled(28, nullptr);
    // Font metrics are costly to build and layouts ask this often: the
    // height is kept for the last font asked. A font resolved for another
    // DPI, or changed in any way, is another copy (fonts share their data
    // only while they are the same font for the same DPI), so the height is
    // made again when the widget's font is not a copy of the kept one.
    struct TitleHeight
    {
        QFont font;
        int height = 0;
        bool valid = false;
    };
    // Never destroyed: a font must not outlive the application's font
    // database, which goes before static objects do.
    static TitleHeight &last = *new TitleHeight;
    const QFont &font = widget->font();
    if (!last.valid || !last.font.isCopyOf(font)) {
        last.font = font;
        last.height = int(std::round(QFontMetrics(font).height() * 1.8));
        last.valid = true;
    }
    return last.height;
}

QString CommonStylePrivate::sizeStepSuffix(const QWidget *widget)
{
    return QString(zvl_sizeStepSuffix(widget));
}

QPixmap CommonStylePrivate::loadIcon(const QString &name, const QWidget *widget)
{
    return QPixmap(QLatin1String(":/res/Base/") + name + QLatin1Char('-') + sizeStepSuffix(widget));
}

QPixmap CommonStylePrivate::loadIcon(const QString &name, const QColor &color, const QWidget *widget) const
{
    const QString fileName = config.standardPixmapName(name, widget);
    if (fileName.isEmpty())
        return QPixmap();
    const QPixmap pixmap(QLatin1String(":/res/Base/") + fileName);
    if (pixmap.isNull() || !color.isValid())
        return pixmap;
    return replaceBlack(pixmap, color);
}

QPixmap CommonStylePrivate::preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                          const QWidget *widget)
{
    const qreal dpr = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
    return icon.pixmap(size, dpr, mode, state);
}
