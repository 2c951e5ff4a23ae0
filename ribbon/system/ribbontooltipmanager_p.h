// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLTIPMANAGER_P_H
#define RIBBONTOOLTIPMANAGER_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtGui/qicon.h>

#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// A widget whose tip depends on the part of it the pointer rests on (a
// gallery and its items) answers through this. The widget's class lives above
// the bar, so it registers its source for its own lifetime instead.
class ZARVEL_RIBBON_EXPORT RibbonToolTipSource
{
public:
    virtual ~RibbonToolTipSource();
    // The tip text as the widget stands now; *anchor receives the rectangle,
    // in the widget's coordinates, of the part the tip belongs to (invalid:
    // the tip belongs to the whole widget).
    virtual QString toolTipText(QRect *anchor) const = 0;
};

// What the ribbon shows for one tool tip request.
struct RibbonToolTipContent
{
    enum Kind
    {
        // Not the ribbon's: Qt's own tool tip handling runs.
        PlainTip,
        // Inside the ribbon, but with nothing to show: Qt's plain tip runs.
        Empty,
        // The request is swallowed (the system menu shows no tool tips).
        Swallowed,
        RichTip,
    };
    Kind kind = PlainTip;
    QPoint position;
    QString title;
    QString text;
    QIcon icon;
};

// Shows the ribbon's rich tool tips; filters the application's events.
class ZARVEL_RIBBON_AUTOTEST_EXPORT RibbonToolTipManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolTipManager(QObject *parent);
    ~RibbonToolTipManager() override;

    // True when it showed a tip or swallowed the request.
    bool showToolTip(const QPoint &globalPos, QWidget *widget);
    static RibbonToolTipContent toolTipContent(const QPoint &globalPos, QWidget *widget);

    // The source answers for the widget until unregistered; the widget
    // unregisters before it is destroyed.
    static void registerSource(QWidget *widget, RibbonToolTipSource *source);
    static void unregisterSource(QWidget *widget);
    static RibbonToolTipSource *sourceFor(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonToolTipManager)
};

#endif // RIBBONTOOLTIPMANAGER_P_H
