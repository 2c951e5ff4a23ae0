// SPDX-License-Identifier: MIT
#ifndef DOCKBARBASE_H
#define DOCKBARBASE_H

#include <ZarvelDocking/zarveldocking_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtWidgets/qwidget.h>

#include <memory>

class DockBarBasePrivate;

// A bar that a bar manager docks into one of the four sites along the edges
// of its window, or floats in a small tool window. Its id is its object name.
class ZARVEL_DOCKING_EXPORT DockBarBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Zarvel::DockBarArea dockBarArea READ dockBarArea WRITE setDockBarArea)
public:
    explicit DockBarBase(QWidget *parent, Qt::WindowFlags f = Qt::WindowFlags());
    ~DockBarBase() override;

    QString id() const;
    void setId(const QString &id);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    Zarvel::DockBarArea dockBarArea() const;
    bool setDockBarArea(Zarvel::DockBarArea barPosition);

    QString caption() const;
    void setCaption(const QString &caption);

protected:
    DockBarBase(DockBarBasePrivate &d, QWidget *parent, Qt::WindowFlags f);
    // Derived bars reach their own private part through this one.
    ZVL_DECLARE_PRIVATE(DockBarBase)

private:
    Q_DISABLE_COPY_MOVE(DockBarBase)
};

#endif // DOCKBARBASE_H
