// SPDX-License-Identifier: MIT
#ifndef RIBBONSEARCHBAR_P_H
#define RIBBONSEARCHBAR_P_H

#include "ribbonsearchbar.h"

#include <popupmenu.h>

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>

// The drop-down list of found commands.
class ZARVEL_RIBBON_EXPORT RibbonSearchBarPopup : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSearchBarPopup(RibbonSearchBar *searchBar);
    ~RibbonSearchBarPopup() override;

    void setUpdateActions(bool updating);
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonSearchBar *m_searchBar = nullptr;
    bool m_updating = false;
};

class ZARVEL_RIBBON_AUTOTEST_EXPORT RibbonSearchBarPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonSearchBar)
public:
    explicit RibbonSearchBarPrivate(RibbonSearchBar *searchBar);
    ~RibbonSearchBarPrivate() override;

    static RibbonSearchBarPrivate *get(RibbonSearchBar *searchBar) { return searchBar->d_func(); }

    void init(RibbonBar *ribbonBar);
    void buildIndex();
    void addToIndex(QAction *action);
    // The commands whose text or tool tip the typed text matches, each once,
    // in key order.
    QList<QAction *> findActions(const QString &text) const;
    void showPopup(const QString &text);
    void updateGeometry(bool animated);
    int wideWidth() const;
    int narrowWidth() const;

    RibbonSearchBar *q_ptr = nullptr;
    // The bar searched through, as a widget: null once it is gone.
    QPointer<QWidget> m_ribbonBar;
    RibbonSearchBarPopup *m_popup = nullptr;
    bool m_compact = false;
    bool m_popupRequested = false;
    bool m_helpEnabled = true;
    QString m_helpText;
    int m_maxSearchItemCount = 40;
    QVariantAnimation *m_animation = nullptr;
    // Hosts delete commands while they are listed: held guarded.
    QList<QPointer<QAction>> m_suggestedActions;
    QAction *m_actionsHeader = nullptr;
    QAction *m_helpHeader = nullptr;
    QAction *m_suggestedHeader = nullptr;
    QAction *m_helpAction = nullptr;
    QIcon m_icon;
    QMap<QString, QList<QPointer<QAction>>> m_index;
};

#endif // RIBBONSEARCHBAR_P_H
