// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGE_H
#define RIBBONPAGE_H

#include <ZarvelRibbon/zarvelribbon_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qcolor.h>
#include <QtGui/qicon.h>
#include <QtWidgets/qwidget.h>

// Holds an ordered list of groups as child widgets and ties them to a tab and a bar. The actions
// of the groups are passed on to the tab, and the setters for title, colors and context tell the
// tab or the bar's host what changed. While a tab is set, visibility means that of the tab;
// without one the page acts as an ordinary widget. The groups' signals lead to the protected
// slots, which close the page when the bar is minimized.
class RibbonBar;
class RibbonGroup;
class RibbonPagePrivate;

// The content of one ribbon tab: a row of groups that shrink step by step
// when the page narrows and scroll when even their smallest sizes do not fit.
class ZARVEL_RIBBON_EXPORT RibbonPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString contextTitle READ contextTitle WRITE setContextTitle)
    Q_PROPERTY(QString contextGroupName READ contextGroupName WRITE setContextGroupName)
    Q_PROPERTY(QColor contextColor READ contextColor WRITE setContextColor)
    Q_PROPERTY(QColor contextTextColor READ contextTextColor WRITE setContextTextColor)
    Q_PROPERTY(int groupCount READ groupCount)
public:
    explicit RibbonPage(QWidget *parent = nullptr);
    ~RibbonPage() override;

    RibbonBar *ribbonBar() const;

    // The page becomes the group's parent and deletes it in the end, unless it is detached first.
    // Null and a group already in the page are refused with a warning.
    void insertGroup(int index, RibbonGroup *group);
    RibbonGroup *insertGroup(int index, const QString &title);
    RibbonGroup *insertGroup(int index, const QIcon &icon, const QString &title);
    void addGroup(RibbonGroup *group);
    RibbonGroup *addGroup(const QString &title);
    RibbonGroup *addGroup(const QIcon &icon, const QString &title);
    // The remove and clear calls delete the group, so pointers to it are dead afterwards; the
    // detach calls hand it back to the caller.
    void removeGroupByIndex(int index);
    void removeGroup(RibbonGroup *group);
    void detachGroupByIndex(int index);
    void detachGroup(RibbonGroup *group);
    void clearGroups();
    int groupCount() const;
    RibbonGroup *group(int index) const;
    int groupIndex(RibbonGroup *group) const;
    // A reference to the live list: inserting or removing groups while iterating over it breaks
    // the loop.
    const QList<RibbonGroup *> &groups() const;

    QString title() const;
    QString contextTitle() const;
    QString contextGroupName() const;
    QColor contextColor() const;
    void setContextColor(Zarvel::ContextColor color);
    QColor contextTextColor() const;
    QAction *defaultAction() const;

    void setVisible(bool visible) override;
    // Not virtual in QWidget, so a call through a QWidget pointer gives the widget's own state
    // instead of the tab's.
    bool isVisible() const;
    void updateLayout();
    QSize sizeHint() const override;

Q_SIGNALS:
    void titleChanged(const QString &title);

public Q_SLOTS:
    void setTitle(const QString &title);
    void setContextColor(const QColor &color);
    void setContextTextColor(const QColor &color);
    void setContextTitle(const QString &title);
    void setContextGroupName(const QString &groupName);

protected Q_SLOTS:
    void released();
    void actionTriggered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonPage)
    Q_DISABLE_COPY_MOVE(RibbonPage)
};

// Shows or hides the page widget without touching its tab.
ZARVEL_RIBBON_EXPORT void zvl_set_page_visible(RibbonPage *page, bool visible);

#endif // RIBBONPAGE_H
