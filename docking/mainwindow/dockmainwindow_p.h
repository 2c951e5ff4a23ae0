// SPDX-License-Identifier: MIT
#ifndef DOCKMAINWINDOW_P_H
#define DOCKMAINWINDOW_P_H

#include "dockmainwindow.h"
#include "dockbarmanager.h"
#include "dockmainwindowlayout_p.h"

#include <QtCore/qiodevice.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QMdiSubWindow;
QT_END_NAMESPACE

class ControllerWidget;
class IXmlStreamReader;
class IXmlStreamWriter;

class ZARVEL_DOCKING_EXPORT DockMainWindowPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockMainWindow)
public:
    DockMainWindowPrivate();
    ~DockMainWindowPrivate() override;

    static DockMainWindowPrivate *get(const DockMainWindow *window) { return const_cast<DockMainWindowPrivate *>(window->d_func()); }

    void initialization();
    ControllerWidget *controlWidget() const;
    void setVisibleAction(WindowStateAction action, bool visible);
    void updateActions(QMdiSubWindow *window);
    WindowTitleBar *findTitleBar() const;

    // Both layouts through streams of any encoding; a null stream leaves
    // that part out. Loading changes nothing until both documents are read
    // and checked. A receiver of the panel manager's panelRequested may
    // delete the window: the loader then answers false and touches nothing.
    static bool saveState(DockMainWindow *window, IXmlStreamWriter *bars, IXmlStreamWriter *panels);
    static bool loadState(DockMainWindow *window, IXmlStreamReader *bars, IXmlStreamReader *panels);
    // False when a given device is not open for the mode; the reason goes to
    // that part's manager (its lastStateError()).
    static bool devicesOpen(DockMainWindow *window, QIODevice *bars, QIODevice *panels, QIODevice::OpenModeFlag mode);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void subWindowActivated(QMdiSubWindow *window);

public:
    DockMainWindow *q_ptr = nullptr;
    QPointer<DockMainWindowLayout> m_layout;
    // A host may delete the manager before the window.
    QPointer<DockBarManager> m_barManager;
};

#endif // DOCKMAINWINDOW_P_H
