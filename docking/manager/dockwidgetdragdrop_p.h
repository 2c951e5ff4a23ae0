// SPDX-License-Identifier: MIT
#ifndef DOCKWIDGETDRAGDROP_P_H
#define DOCKWIDGETDRAGDROP_P_H

#include <zarveldocking_global.h>
#include <zarvel.h>

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtWidgets/qwidget.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QStyleOption;
QT_END_NAMESPACE

class DockLayoutPanel;
class DockMarkerStyleOption;
class DockPanelBase;
class DockPanelManager;
class DockWidgetDragDrop;
class DockWidgetDragDropPrivate;

// One guide marker window: a single arrow near an edge of the frame, or the
// diamond on the panel under the cursor. The style draws, measures and hit
// tests it; the drag hit tests it with the global cursor, so it never takes
// the mouse itself.
class ZARVEL_DOCKING_EXPORT DockGuideDiamond : public QWidget
{
    Q_OBJECT
public:
    enum Facet
    {
        FacetLeft = 1,
        FacetRight = 2,
        FacetTop = 4,
        FacetBottom = 8,
        FacetCenter = 16,
        FacetDiamond = 32,
        FacetSplitLeft = 64,
        FacetSplitRight = 128,
        FacetSplitTop = 256,
        FacetSplitBottom = 512,
        FacetDocumentCenter = 1024,
        FacetDocumentDiamond = 2048
    };

    DockGuideDiamond(DockWidgetDragDrop *dragDrop, int facet);
    ~DockGuideDiamond() override;

    int facet() const { return m_facet; }
    int frameShape() const;
    int hotSubControl() const { return m_hot; }
    void setHotSubControl(int subControl);
    void initStyleOption(DockMarkerStyleOption *option) const;
    QSize sizeHint() const override;
    // The sub-control under a global position; 0 off the marker or hidden.
    int hitTest(const QPoint &globalPos) const;
    int facetFromSubControl(int subControl) const;
    void draw(QPainter *painter) const;
    void setVisibleTo(const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateMask(const QSize &size);

    int m_facet = 0;
    int m_hot = 0;
    DockWidgetDragDrop *m_dragDrop = nullptr;
};

// Shows where the dragged panel would land: the docking rectangle (with a tab
// when it would join a tab group) or the floating outline.
class ZARVEL_DOCKING_EXPORT DockWidgetPhantomWidget : public QWidget
{
    Q_OBJECT
public:
    DockWidgetPhantomWidget(QWidget *owner, bool masked);
    ~DockWidgetPhantomWidget() override;

    bool isMasked() const { return m_masked; }
    void setTabMode(bool tabMode, int tabPosition, const QRect &tabRect);
    bool tabMode() const { return m_tabMode; }
    void initStyleOption(QStyleOption *option) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    bool m_masked = false;
    bool m_tabMode = false;
    int m_tabPosition = Zarvel::TopArea;
    QRect m_tabRect;
};

// The invisible window that the window system moves with the cursor while an
// outline is dragged: its moves and the Escape key drive the drag.
class ZARVEL_DOCKING_EXPORT HighlightFrameMessages : public QWidget
{
    Q_OBJECT
public:
    HighlightFrameMessages(QWidget *owner, DockWidgetDragDrop *dragDrop);
    ~HighlightFrameMessages() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    DockWidgetDragDrop *m_dragDrop = nullptr;
};

// The controller of every panel drag of one manager: follows the cursor,
// decides where the panel would go, shows it with markers and the phantom,
// and carries the decision out when the button is released. The tree is
// changed only then, so that Escape (or anything deleted under the drag)
// leaves the layout as it was.
class ZARVEL_DOCKING_EXPORT DockWidgetDragDrop
{
public:
    // Runs the drag in place of the window system's move loop: tests call
    // moveEvent() (and press Escape, delete things) and return, as the loop
    // returns on the button release.
    using LoopHook = std::function<void(DockWidgetDragDrop *dragDrop)>;
    static void setLoopHook(LoopHook hook);

    explicit DockWidgetDragDrop(DockPanelManager *manager);
    virtual ~DockWidgetDragDrop();

    DockPanelManager *manager() const;
    void startDrag(DockPanelBase *panel);
    void execDrag(const QPoint &pressPos);
    void acceptDrag();
    void stopDrag();
    void moveEvent(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool isDragInitialized() const;
    bool isStartDrag() const;

    // What the last move decided, for the phantom and for tests.
    DockPanelBase *draggedPanel() const;
    DockPanelBase *dockTarget() const;
    DockPanelBase *target() const;
    Zarvel::DockPanelArea dockArea() const;
    bool isTabify() const;
    QRect floatRect() const;
    QRect dockRect() const;
    DockWidgetPhantomWidget *phantom() const;
    // Markers made in this drag, by facet combination.
    QMap<int, DockGuideDiamond *> guides() const;

    void initDrag(DockPanelBase *panel, const QPoint &start, const QRect &rect);
    bool isDockToAreaEnabled(DockPanelBase *target, Zarvel::DockPanelArea area, bool center) const;
    bool isAppendEnabled(DockPanelBase *target) const;
    bool canDock(const QRect &rect, const QPoint &pos, DockPanelBase *target, bool inside);

private:
    ZVL_DECLARE_PRIVATE(DockWidgetDragDrop)
    Q_DISABLE_COPY_MOVE(DockWidgetDragDrop)
};

#endif // DOCKWIDGETDRAGDROP_P_H
