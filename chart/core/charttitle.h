// SPDX-License-Identifier: MIT
#ifndef CHARTTITLE_H
#define CHARTTITLE_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

class ChartTitleItem;
class ChartTitlePrivate;

// A text docked at one side of the chart or of a view.
class ZARVEL_CHART_EXPORT ChartTitle : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(DockPosition dockPosition READ dockPosition WRITE setDockPosition)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    enum DockPosition
    {
        TopDock = 0,
        BottomDock = 1,
        LeftDock = 2,
        RightDock = 3,
    };
    Q_ENUM(DockPosition)

    explicit ChartTitle(QObject *parent = nullptr);
    ~ChartTitle() override;

    QString text() const;
    void setText(const QString &text);
    QFont font() const;
    void setFont(const QFont &font);
    // The own colour, else the theme's title colour.
    QColor textColor() const;
    void setTextColor(const QColor &color);
    DockPosition dockPosition() const;
    void setDockPosition(DockPosition position);
    // Added to the room the title takes (or, below and right, given back).
    int indent() const;
    void setIndent(int indent);
    // Exactly Qt::AlignCenter centres, exactly Qt::AlignLeft takes the start
    // side, anything else the end side.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    bool isVisible() const;
    // 0 for top and bottom, 270 on the left, 90 on the right.
    int textAngle() const;

public Q_SLOTS:
    void setVisible(bool visible);

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    ZVL_DECLARE_PRIVATE(ChartTitle)
    Q_DISABLE_COPY(ChartTitle)
};


class ZARVEL_CHART_EXPORT ChartTitleItem : public GraphicsItem
{
public:
    ChartTitleItem(ChartTitle *title, QString &text, GraphicsItem *parent);
    ~ChartTitleItem() override;

    // Places the title against remaining and cuts its room from it.
    void calculateItem(const QRect &bounds, QRect &remaining);
    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;

    ChartTitle *title() const { return m_title; }
    QString text() const { return m_text; }
    QPoint anchor() const { return m_anchor; }

private:
    QString m_text;
    // Guarded: a host may delete a title while it is shown.
    QPointer<ChartTitle> m_title;
    QPoint m_anchor;
};

#endif
