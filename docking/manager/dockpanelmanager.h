// SPDX-License-Identifier: MIT
#ifndef DOCKPANELMANAGER_H
#define DOCKPANELMANAGER_H

#include <ZarvelDocking/zarveldocking_global.h>
#include <ZarvelBase/zarvel.h>
#include <ZarvelDocking/dockpanelrequestedargs.h>
#include <ZarvelDocking/dockwidgetpanel.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qsize.h>

QT_BEGIN_NAMESPACE
class QIODevice;
class QWidget;
QT_END_NAMESPACE

class IXmlStreamReader;
class IXmlStreamWriter;

class DockDocumentPanel;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManagerPrivate;
class DockPanelOptions;
class DockPanelRequestedArgs;
class DockWidgetPanel;
class DockWindow;

// Docks panels into one widget, the managed widget: owns that widget's
// layout engine and the options its panels share.
class ZARVEL_DOCKING_EXPORT DockPanelManager : public QObject
{
    Q_OBJECT
public:
    explicit DockPanelManager(QWidget *widget);
    ~DockPanelManager() override;

    QWidget *managedWidget() const;
    DockPanelOptions *options() const;
    DockLayoutPanel *layoutPanel() const;

    int margin() const;
    void setMargin(int margin);
    // Shortcuts to the options of the same names.
    void setDefaultPaneFeatures(DockWidgetPanel::DockPanelFeatures features);
    void setArrowMarkersShown(bool show);
    void setDockPanelFullContentsWhileDraggingShown(bool show);
    void setDockPanelTransparentWhileDragging(bool transparent);

    // Kept for the host; nothing in the library reads it.
    QString dockWindowTitle() const;
    void setDockWindowTitle(const QString &title);

    // Tool panels and documents, each in the order they were made.
    QList<DockWidgetPanel *> widgetPanelList() const;
    QList<DockDocumentPanel *> documentPanelList() const;
    // The panel that holds the focus, as its tab group reports it.
    DockWidgetPanel *activeDockPanel() const;

    // Placement: beside `targetPanel` (or at the edge of the whole layout
    // without one) on the side `area` names, or as a tab of its group for
    // InsideDockPanelArea. A size below 1 is computed from the caption.
    DockWidgetPanel *addDockPanel(const QString &title, Zarvel::DockPanelArea area, DockPanelBase *targetPanel = nullptr);
    DockWidgetPanel *addDockPanel(const QString &title, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Zarvel::DockPanelArea area,
                         DockPanelBase *targetPanel = nullptr);
    // Documents go to the group of the active document, else the document
    // area's first group, else a new one; the first document replaces the
    // central panel (and its central widget) with the document area.
    DockDocumentPanel *addDocumentPanel(const QString &title = QString());
    void insertDocumentPanel(DockDocumentPanel *documentPanel);
    // Switches to the document area (replacing the central panel and its
    // central widget) and answers it; null without a layout.
    DockLayoutPanel *createDocumentLayout();

    // Takes the panel out of the layout; it stays registered, not deleted.
    void removeDockPanel(DockWidgetPanel *panel);
    void clearDockPanels();

    bool isDockPanelClosed(DockWidgetPanel *panel) const;
    bool isDockPanelFloat(const DockWidgetPanel *panel) const;

    // State changes; each announces itself first and a receiver may cancel.
    void showDockPanel(DockWidgetPanel *panel, bool setFocus = true);
    void closeDockPanel(DockWidgetPanel *panel);
    bool restoreDockPanel(DockWidgetPanel *panel);
    // Floats a panel, or a group with all its panels, in a new window at the
    // global rectangle `rect`; null when a receiver cancels.
    DockWindow *addDockWindow(DockPanelBase *panel, const QRect &rect);
    void setDockPanelFloat(DockWidgetPanel *panel, bool set);
    // Hides a panel's whole group at the side it docks on, or docks it back
    // at the place it left.
    void setDockPanelAutoHide(DockWidgetPanel *panel, bool set);
    bool isDockPanelAutoHide(const DockWidgetPanel *panel) const;
    void forgetDockPanel(const QString &id);

    static QString tr_compatible(const char *s, const char *c = nullptr);

    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

    // Records every split's present lengths as the sizes its panels ask for.
    void bestFit();

    // Structural changes between the outermost pair recalculate the layout
    // once, when it closes.
    void beginUpdate();
    void endUpdate();

    // The panel arrangement as a layout document. Saving answers false when
    // the stream or file reports an error; loading changes the live layout
    // only when the whole document was read and found consistent, and
    // otherwise answers false with the reason in lastStateError().
    bool saveStateToXML(IXmlStreamWriter *xmlwriter);
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToFile(const QString &fileName, bool autoFormatting = true);
    bool loadStateFromXML(IXmlStreamReader *xmlreader);
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromFile(const QString &fileName);
    QString lastStateError() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // Set `handled` to false to cancel.
    void aboutToShow(DockPanelBase *panel, bool &handled);
    void aboutToClose(DockPanelBase *panel, bool &handled);
    void aboutToFloat(DockPanelBase *panel, bool &handled);
    void aboutToAutoHide(DockPanelBase *panel, bool &handled);
    void dockPanelActivated(DockWidgetPanel *panel);
    void dockPanelDeactivated(DockWidgetPanel *panel);
    // A loaded layout names a panel the manager does not have: a receiver
    // may make one (for this manager, of the kind isDocument() says) and
    // hand it over with setPanel; it takes the id and the stored place.
    // Unanswered, the place is kept for a panel given that id later.
    void panelRequested(DockPanelRequestedArgs *args);

private:
    ZVL_DECLARE_PRIVATE(DockPanelManager)
    Q_DISABLE_COPY_MOVE(DockPanelManager)
};

#endif // DOCKPANELMANAGER_H
