// SPDX-License-Identifier: MIT
#ifndef CUSTOMLAYOUT_H
#define CUSTOMLAYOUT_H

#include <ZarvelBase/zarvelbase_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qrect.h>
#include <QtWidgets/qlayout.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QStatusBar;
QT_END_NAMESPACE

// The layout of a main window that is not a QMainWindow: a central widget,
// one custom bar on a side of the window and a status bar along the bottom.
// The layout owns the items, not the widgets.
class ZARVEL_BASE_EXPORT CustomLayout : public QLayout
{
    Q_OBJECT
public:
    explicit CustomLayout(QWidget *parent);
    ~CustomLayout() override;

    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;
    void deleteCentralWidgetItem();

    void setCustomBar(QWidget *widget, Zarvel::LayoutArea area);
    QWidget *customBar() const;
    void setCustomBarArea(Zarvel::LayoutArea area);
    Zarvel::LayoutArea customBarArea() const;

    void setStatusBar(QStatusBar *bar);
    QStatusBar *statusBar() const;

    static int calcItemHeight(const QWidget *widget);

    void invalidate() override;
    void addItem(QLayoutItem *item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

protected:
    // What remained for the central widget at the last setGeometry.
    QRect centralRect() const { return m_centralRect; }

private:
    QSize measure(QSize (QLayoutItem::*size)() const) const;
    void watch(QWidget *widget);
    void widgetDestroyed(QObject *object);

    Zarvel::LayoutArea m_customBarArea = Zarvel::LeftArea;
    std::unique_ptr<QLayoutItem> m_customBarItem;
    std::unique_ptr<QLayoutItem> m_centralItem;
    std::unique_ptr<QLayoutItem> m_statusBarItem;
    QRect m_centralRect;
    mutable QSize m_sizeHint = QSize(-1, -1);
    mutable QSize m_minimumSize = QSize(-1, -1);
};

#endif // CUSTOMLAYOUT_H
