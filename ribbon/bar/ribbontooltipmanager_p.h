// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLTIPMANAGER_P_H
#define RIBBONTOOLTIPMANAGER_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtGui/qicon.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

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
class ZARVEL_RIBBON_EXPORT RibbonToolTipManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolTipManager(QObject *parent);
    ~RibbonToolTipManager() override;

    // True when it showed a tip or swallowed the request.
    bool showToolTip(const QPoint &globalPos, QWidget *widget);
    static RibbonToolTipContent toolTipContent(const QPoint &globalPos, QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonToolTipManager)
};

#endif // RIBBONTOOLTIPMANAGER_P_H
