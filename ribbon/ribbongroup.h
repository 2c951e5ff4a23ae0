// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUP_H
#define RIBBONGROUP_H

#include <zarvelribbon_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qwidget.h>

// A widget for a ribbon page that carries a title and an icon; its state lives in a private object
// which the group owns and deletes.
class RibbonBar;
class RibbonPage;
class RibbonGroupPrivate;

// A titled block of controls on a ribbon page.
class ZARVEL_RIBBON_EXPORT RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
public:
    RibbonGroup(RibbonPage *page, const QString &title);
    explicit RibbonGroup(QWidget *parent = nullptr);
    ~RibbonGroup() override;

    QString title() const;
    void setTitle(const QString &title);
    QIcon icon() const;
    void setIcon(const QIcon &icon);

    // Null while the parent is not a ribbon page.
    RibbonBar *ribbonBar() const;

Q_SIGNALS:
    void released();
    void actionTriggered(QAction *action);
    void hidePopup();
    // Sent after the title is stored, and not when the same title is set again.
    void titleChanged(const QString &title);

private:
    friend class RibbonGroupPrivate;
    RibbonGroupPrivate *d_ptr;
    Q_DISABLE_COPY_MOVE(RibbonGroup)
};

#endif // RIBBONGROUP_H
