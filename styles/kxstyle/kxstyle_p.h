// SPDX-License-Identifier: MIT
#ifndef KXSTYLE_P_H
#define KXSTYLE_P_H

#include "kxelements_p.h"
#include "kxmetacontrol_p.h"
#include "kxstyle.h"
#include "kxstylepainter_p.h"
#include "kxstyleresource_p.h"

#include <commonstyle_p.h>

#include <QtCore/qmargins.h>
#include <QtWidgets/qstyleoption.h>

#include <memory>

class QCommandLinkButton;
class QDialog;
class QMenuBar;
class QPaintEvent;
class QTabBar;
class QToolBox;

class KXStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    using PaintContext = KXStylePainter::PaintContext;

    struct PaintData
    {
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> primitiveClones;
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> controlClones;
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> complexControlClones;
        // The widget's own settings as polish found them; unpolish gives
        // them back.
        bool autoFillBackground = false;
        bool hover = false;
        bool opaquePaintEvent = false;
    };

    KXStylePrivate();
    ~KXStylePrivate() override;

    void init() override;
    KXStyleResource *resource() const { return m_resource.get(); }

    // Device pixels per design unit for widget.
    qreal dpi(const QWidget *widget) const;
    QRectF fromQtDpi(const QRectF &rect, const QWidget *widget) const;
    QPointF fromQtDpi(const QPointF &point, const QWidget *widget) const;
    QSizeF fromQtDpi(const QSizeF &size, const QWidget *widget) const;
    qreal fromQtDpi(qreal value, const QWidget *widget) const;
    QFont fromQtDpi(const QFont &font, const QWidget *widget) const;
    QRect toQtDpi(const QRectF &rect, const QWidget *widget) const;
    QPoint toQtDpi(const QPointF &point, const QWidget *widget) const;
    QSize toQtDpi(const QSizeF &size, const QWidget *widget) const;
    int toQtDpi(qreal value, const QWidget *widget) const;
    QFont toQtDpi(const QFont &font, const QWidget *widget) const;
    QMargins toQtDpi(const QMarginsF &margins, const QWidget *widget) const;
    qreal toQtDpiF(qreal value, const QWidget *widget) const;

    // The paint road: the element's meta control with the widget's clone,
    // fitted and put into the widget's state; empty without component.
    KXMetaControl getPrimitive(const QWidget *widget, QStyle::PrimitiveElement element, const QStyleOption *opt,
                               PaintContext *context) const;
    KXMetaControl getControl(const QWidget *widget, QStyle::ControlElement element, const QStyleOption *opt,
                             PaintContext *context) const;
    KXMetaControl getComplexControl(const QWidget *widget, QStyle::ComplexControl element,
                                    const QStyleOption *opt, PaintContext *context) const;
    KXMetaControl getMetaControl(KXElements::ElementKind kind, const QWidget *widget, int element,
                                 const QStyleOption *opt, PaintContext *context) const;
    // The document's component for the element, not cloned: for measuring.
    kx::StyleObjectID getPrimitiveTemplate(const QWidget *widget, QStyle::PrimitiveElement element,
                                           const QStyleOption *opt) const
    {
        return templateOf(KXElements::Primitive, element, opt, widget);
    }
    kx::StyleObjectID getControlTemplate(const QWidget *widget, QStyle::ControlElement element,
                                         const QStyleOption *opt) const
    {
        return templateOf(KXElements::Control, element, opt, widget);
    }
    kx::StyleObjectID getComplexControlTemplate(const QWidget *widget, QStyle::ComplexControl element,
                                                const QStyleOption *opt) const
    {
        return templateOf(KXElements::ComplexControl, element, opt, widget);
    }

    QTransform createTransform(KXMetaControl &control, const QStyleOption *opt, const QWidget *widget,
                               PaintContext *context) const;
    QTransform updatePaintGeometry(const KXMetaControl &control, const QRectF &rect, const QStyleOption *opt,
                                   const QWidget *widget) const;
    // Puts the real child buttons standing for elements of the component
    // (a tool bar's extension, a tab bar's scrollers) where the elements are.
    void beforePaint(const KXMetaControl &control, const QStyleOption *opt, const QTransform &transform,
                     const QWidget *widget) const;
    void paint(QPainter *painter, const KXMetaControl &control, const PaintContext &context,
               const QStyleOption *opt, const QWidget *widget) const;
    // The full-width row of a tree or table view, of which only the part
    // under the item or branch being painted is drawn.
    bool drawPanelItemViewRowFull(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    static bool isViewItemOption(const QStyleOption *opt)
    {
        return opt != nullptr && opt->type == QStyleOption::SO_ViewItem && opt->version >= 1;
    }

    // Clones of an object: made on first paint, freed with the object.
    PaintData &findPaintData(const QObject *object) const;
    void clear(const QObject *object);
    void clearAll();
    int paintDataCount() const { return int(m_paintData.size()); }
    bool hasPaintData(const QObject *object) const { return m_paintData.contains(object); }

    QFont getPaintFont(const QStyleOption *opt, const QWidget *widget) const;
    // An element's rectangle (component units) as a part of the option's
    // rectangle in device pixels; grow adds one design unit on every side.
    QRect elementToWidgetRect(const KXMetaControl &control, const QRectF &element, const QStyleOption *opt,
                              const QWidget *widget, bool grow) const;
    // Equal within the precision the measurements carry.
    static bool fuzzyEqual(qreal a, qreal b);

    // Makes Qt create the widget's native window again, with its current
    // attributes, when it is shown next.
    void recreateWindowForWidget(QWidget *widget, bool deferred);
    // Whole widgets painted from the event filter; true when the paint event
    // is consumed.
    bool paintMenuBar(QMenuBar *bar, QPaintEvent *event);
    bool paintCommandLinkButton(QCommandLinkButton *button, QPaintEvent *event);
    bool paintTabBarBase(QTabBar *bar, QPaintEvent *event);
    bool paintToolBox(QToolBox *box, QPaintEvent *event);
    bool paintDialog(QDialog *dialog, QPaintEvent *event);

    bool isZarvelStyle() const override { return true; }
    bool paintAnimation(TypePaint, int, const QStyleOption *, QPainter *, const QWidget *) const override
    {
        return false;
    }
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QFont> getFontList() const override;

    // Hooks that paint their element's component, or leave the element to
    // the common style when the document has none.
    bool drawToolBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawPushButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRadionButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToggleSwitch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMdiControls(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenuBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameDockWidget(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawHeader(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // Hooks with rules of their own.
    bool drawToolButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBarTransient(const QStyleOptionComplex *opt, QPainter *painter,
                                const QWidget *widget) const override;
    // The document answers metrics in KXStyle::pixelMetric itself; the
    // engine's metric hooks stay, and no style built on this one replaces
    // them, so the engine may skip those that cannot answer and learn the
    // metrics that go straight to the style below.
    int basePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return CommonStylePrivate::basePixelMetric(pm, opt, widget);
    }
    int ribbonPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return CommonStylePrivate::ribbonPixelMetric(pm, opt, widget);
    }
    int navigationEdgePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt,
                                  const QWidget *widget) const final
    {
        return CommonStylePrivate::navigationEdgePixelMetric(pm, opt, widget);
    }
    int gridPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return CommonStylePrivate::gridPixelMetric(pm, opt, widget);
    }
    bool metricHooksAreCommon() const final { return true; }

    // Elements the document paints as part of another: handled, nothing drawn.
    bool drawMenuBarEmptyArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBoxLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;

    qreal m_scaleFactor = 1.0;
    qreal m_layoutHorizontalSpacing = 3.0;
    qreal m_layoutVerticalSpacing = 3.0;
    qreal m_windowFrameRadius = 0.0;
    bool m_comboBoxPopup = false;
    bool m_menuScrollable = false;
    bool m_menuDropShadow = true;
    Qt::ToolButtonStyle m_toolButtonStyle = Qt::ToolButtonIconOnly;

public Q_SLOTS:
    void repaintWidget(QWidget *widget, const QPointF &translate, const QRectF &rect);

    // Whether the document paints the rows or items of the view.
    bool paintsItemViews(const QWidget *view) const
    {
        return hasTemplate(KXElements::Control, QStyle::CE_ItemViewItem, view)
               || hasTemplate(KXElements::Primitive, QStyle::PE_PanelItemViewRow, view);
    }
    bool hasTemplate(KXElements::ElementKind kind, int element, const QWidget *widget,
                     const QStyleOption *opt = nullptr) const;
    // Paints the element's component; false when the document has none.
    bool paintElement(KXElements::ElementKind kind, int element, const QStyleOption *opt, QPainter *painter,
                      const QWidget *widget, bool clip = false) const;

private:
    void objectDestroyed(QObject *object);

    std::unique_ptr<KXStyleResource> m_resource;
    mutable QHash<const QObject *, PaintData> m_paintData;

    // The template components found so far, for the loaded document.
    // Keyed by kind, element, variant and feature packed into one number.
    mutable QHash<quint64, kx::StyleObjectID> m_templates;
    // Those of calls without option whose rule read only the widget's
    // class: keyed by the class (null without widget), element and kind.
    mutable QHash<std::pair<const void *, quint64>, kx::StyleObjectID> m_classTemplates;
    // The last answers of the lookups above and of the template measures,
    // direct-mapped in front of their hashes: the frequent metric and hint
    // calls ask for a few pairs over and over.
    template <typename Value>
    struct RecentSlot
    {
        const void *first = nullptr;
        quint64 second = ~quint64(0);
        Value value;
    };
    static constexpr int RecentSlots = 256;
    static int recentSlot(const void *first, quint64 second)
    {
        const quint64 mixed = (quint64(quintptr(first)) >> 4) ^ second ^ (second >> 9);
        return int((mixed * 0x9E3779B97F4A7C15ull) >> 56);
    }
    mutable RecentSlot<kx::StyleObjectID> m_recentTemplates[RecentSlots];
    mutable RecentSlot<QRectF> m_recentRects[RecentSlots];
    void forgetRecent() const;
    template <typename Measure>
    QRectF rememberedRect(kx::StyleObjectID id, const void *name, Measure measure) const;
    // The recent slot answers in the caller; lookUpTemplate does the rest.
    kx::StyleObjectID templateOf(KXElements::ElementKind kind, int element, const QStyleOption *opt,
                                 const QWidget *widget) const
    {
        if (opt == nullptr && m_resource != nullptr && m_resource->isLoaded()) {
            const void *cls = widget != nullptr ? static_cast<const void *>(widget->metaObject()) : nullptr;
            const quint64 second = templateClassKey(kind, element);
            const RecentSlot<kx::StyleObjectID> &recent = m_recentTemplates[recentSlot(cls, second)];
            if (recent.first == cls && recent.second == second)
                return recent.value;
        }
        return lookUpTemplate(kind, element, opt, widget);
    }
    static quint64 templateClassKey(KXElements::ElementKind kind, int element)
    {
        return quint64(quint32(element)) << 8 | quint64(kind);
    }
    kx::StyleObjectID lookUpTemplate(KXElements::ElementKind kind, int element, const QStyleOption *opt,
                                     const QWidget *widget) const;

public:
    // A template's element rectangle and window frame size. Templates are
    // never laid out or put into other states (clones are), so each is
    // measured once per document.
    QRectF templateElementRect(kx::StyleObjectID id, QLatin1String name) const;
    QSizeF templateSize(kx::StyleObjectID id) const;
    qreal templateWindowFrameSize(kx::StyleObjectID id) const;

private:
    mutable QHash<std::pair<const void *, const void *>, QRectF> m_templateRects;
};

// Inline: the frequent metric and hint calls ask for it first.
inline KXStylePrivate *KXStyle::kxd() const
{
    return static_cast<KXStylePrivate *>(zvl_d_CommonStyle.get());
}

#endif // KXSTYLE_P_H
