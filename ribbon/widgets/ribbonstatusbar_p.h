// SPDX-License-Identifier: MIT
#ifndef RIBBONSTATUSBAR_P_H
#define RIBBONSTATUSBAR_P_H

#include "ribbonstatusbar.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>

// Declares the private halves of the status bar and of its item groups, each a QObject with a
// q_ptr back to its public object. The status bar's half tracks its items in two lists, and both
// halves map actions to widgets. Widgets are held through QPointer, so one deleted elsewhere reads
// as null and must be tested before use.
QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QLayout;
class QSizeGrip;
QT_END_NAMESPACE

class ZARVEL_RIBBON_EXPORT RibbonStatusBarPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonStatusBar)
public:
    explicit RibbonStatusBarPrivate(RibbonStatusBar *statusBar);
    ~RibbonStatusBarPrivate() override;

    static RibbonStatusBarPrivate *get(RibbonStatusBar *statusBar) { return statusBar->d_func(); }

    // The layout holding the status bar's own widgets in a row.
    QLayout *itemRow(QSizeGrip **grip) const;
    // The widget's place among the status bar's items, -1 when absent.
    int itemIndex(QWidget *widget) const;
    void scan();

    RibbonStatusBar *q_ptr = nullptr;
    bool m_scanNeeded = false;
    bool m_addingPermanent = false;
    QPointer<QSizeGrip> m_sizeGrip;
    QList<QPointer<QWidget>> m_firstList;
    QList<QPointer<QWidget>> m_secondList;
    // The keys are raw pointers: an entry outlives its action unless it is removed, while its
    // value turns null by itself.
    QHash<QAction *, QPointer<QWidget>> m_widgets;
};

class ZARVEL_RIBBON_EXPORT RibbonStatusBarGroupPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonStatusBarGroup)
public:
    explicit RibbonStatusBarGroupPrivate(RibbonStatusBarGroup *group);
    ~RibbonStatusBarGroupPrivate() override;

    void renumber();

    RibbonStatusBarGroup *q_ptr = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QHash<QAction *, QPointer<QWidget>> m_buttons;
};

#endif // RIBBONSTATUSBAR_P_H
