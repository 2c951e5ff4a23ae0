// SPDX-License-Identifier: MIT
#ifndef DOCKBARMANAGER_H
#define DOCKBARMANAGER_H

#include <ZarvelDocking/zarveldocking_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QIODevice;
class QWidget;
QT_END_NAMESPACE

class IXmlStreamReader;
class IXmlStreamWriter;

class DockBarBase;
class DockBarManagerPrivate;
class DockToolBar;

// Owns the tool bars of one window: four bar sites along its edges, the
// registered bars, where each is docked or floating.
class ZARVEL_DOCKING_EXPORT DockBarManager : public QObject
{
    Q_OBJECT
public:
    explicit DockBarManager(QWidget *widget);
    ~DockBarManager() override;

    QWidget *managedWidget() const;
    DockToolBar *addToolBar(const QString &name, Zarvel::DockBarArea dockBarArea);
    bool insertDockBar(DockToolBar *toolBar, Zarvel::DockBarArea dockBarArea);
    void insertDockBar(DockToolBar *before, DockToolBar *toolBar);
    void moveDockBar(DockToolBar *before, DockToolBar *toolBar);
    void removeDockBar(DockToolBar *toolBar);
    void clearDockBars();
    const QList<DockBarBase *> &dockBars() const;
    int dockBarCount() const;
    DockBarBase *dockBarAt(int index) const;
    QList<DockToolBar *> toolBars() const;
    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);
    QRect updateLayoutGeometry(const QRect &rect);

    // Where the bars are, as a layout document. Saving answers false when
    // the stream or file reports an error; a document that does not fit the
    // registered bars is refused before any bar moves. After a call that
    // answered false, lastStateError() says why (empty after success).
    bool saveStateToXML(IXmlStreamWriter *xmlwriter);
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToFile(const QString &fileName, bool autoFormatting = true);
    bool loadStateFromXML(IXmlStreamReader *xmlreader);
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromFile(const QString &fileName);
    QString lastStateError() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockBarManager)
    Q_DISABLE_COPY_MOVE(DockBarManager)
};

#endif // DOCKBARMANAGER_H
