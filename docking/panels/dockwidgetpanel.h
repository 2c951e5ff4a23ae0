// SPDX-License-Identifier: MIT
#ifndef DOCKWIDGETPANEL_H
#define DOCKWIDGETPANEL_H

#include <dockpanelbase.h>
#include <zarvel.h>

class DockWidgetPanelPrivate;

// The panel that carries a host's content widget.
class ZARVEL_DOCKING_EXPORT DockWidgetPanel : public DockPanelBase
{
    Q_OBJECT
    Q_PROPERTY(Zarvel::DockPanelAreas allowedAreas READ allowedAreas WRITE setAllowedAreas NOTIFY allowedAreasChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool closed READ isClosed)
public:
    explicit DockWidgetPanel(DockPanelManager *manager);
    DockWidgetPanel(const QString &caption, DockPanelManager *manager);
    ~DockWidgetPanel() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    bool isValid() const;

    QString caption() const;

    Zarvel::DockPanelAreas allowedAreas() const;
    void setAllowedAreas(Zarvel::DockPanelAreas areas);
    bool isAreaAllowed(Zarvel::DockPanelAreas areas) const;

    bool isClosed() const;

    void setParentPanel(DockPanelBase *panelBase) override;

public Q_SLOTS:
    void setCaption(const QString &caption);

Q_SIGNALS:
    void allowedAreasChanged(Zarvel::DockPanelAreas allowedAreas);

protected:
    explicit DockWidgetPanel(DockWidgetPanelPrivate &d);

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockWidgetPanel)
    Q_DISABLE_COPY_MOVE(DockWidgetPanel)
};

#endif // DOCKWIDGETPANEL_H
