// SPDX-License-Identifier: MIT
#ifndef SCROLLWIDGETBAR_H
#define SCROLLWIDGETBAR_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qeasingcurve.h>
#include <QtCore/qmargins.h>
#include <QtGui/qcolor.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qwidget.h>

class AbstractScrollWidgetBar;
class AbstractScrollWidgetBarPrivate;
class ScrollWidgetBarPrivate;

// One of the two arrow buttons of a scroll widget bar, painted by the style as
// a menu scroller.
class ZARVEL_BASE_EXPORT ScrollWidgetBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ScrollWidgetBarButton(AbstractScrollWidgetBar *bar);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// A row or column of items longer than the bar: the items live in one view
// widget that the bar clips and slides a page (or a column) at a time.
// Derived bars describe their items through the column operations.
class ZARVEL_BASE_EXPORT AbstractScrollWidgetBar : public QWidget
{
    Q_OBJECT
public:
    AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation);
    ~AbstractScrollWidgetBar() override;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);

    QWidget *viewWidget() const;

    int pageIndent() const;
    void setPageIndent(int indent);
    const QMargins &margins() const;
    void setMargins(const QMargins &margins);
    int itemIndent() const;
    void setItemIndent(int indent);
    void setAmimationSettings(int duration, const QEasingCurve &curve);
    int maxViewItemCount() const;
    void setMaxViewItemCount(int count);

    void ensureVisible(int index);

    // The space before the first shown column and after the last one.
    int leadingIndent() const;
    int trailingIndent() const;
    bool itemsOverflow() const;
    // Whether the row runs from the right: a horizontal bar right to left.
    bool isMirrored() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void movePrev();
    void moveNext();
    void moveTo(int index);
    void scrollAnimationFinished();

public:
    virtual int getColumnCount() const = 0;
    virtual QSize getColumnSize(int index) const = 0;
    virtual void updateLayout();
    virtual QWidget *createViewWidget();
    virtual void updateItemsLayout() = 0;
    virtual QColor getButtonColor() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    int getColumnLength(int index) const;
    int calcColumnsLength(int from, int to) const;
    bool isColumnFirst(int index) const;
    bool isColumnLast(int index) const;
    int nextPageColumn(int index, bool backward) const;
    int nextColumn(int index, bool backward) const;
    QPoint getViewOffset() const;
    void startScrollAnimation();
    void setPrevButtonVisible(bool visible, bool enabled);
    void setNextButtonVisible(bool visible, bool enabled);
    void setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled);

    // Derived bars that step one column at a time set this non-zero.
    void setColumnStepping(int stepping);
    // Derived bars with no page indent of their own keep the arrows off the
    // items while these overflow.
    void setArrowRoom(bool room);
    void setMirroredRightToLeft(bool mirrored);
    // The length of the view widget: every column with the gaps and margins.
    int viewLength() const;

private:
    friend class ScrollWidgetBarButton;
    ZVL_DECLARE_PRIVATE(AbstractScrollWidgetBar)
    Q_DISABLE_COPY_MOVE(AbstractScrollWidgetBar)
};

// A scroll widget bar over a list of widgets, each one column. The widgets
// live in the view widget; the bar does not own them beyond that.
class ZARVEL_BASE_EXPORT ScrollWidgetBar : public AbstractScrollWidgetBar
{
    Q_OBJECT
public:
    ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation);
    ~ScrollWidgetBar() override;

    void addWidget(QWidget *widget);
    void removeWidget(QWidget *widget);
    QWidget *getWidget(int index) const;
    int getWidgetCount() const;

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;

    int getColumnCount() const override;
    QSize getColumnSize(int index) const override;
    void updateItemsLayout() override;
    virtual int getColumnIndex(QWidget *widget) const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void widgetDestroyed(QObject *object);

    ZVL_DECLARE_PRIVATE(ScrollWidgetBar)
    Q_DISABLE_COPY_MOVE(ScrollWidgetBar)
};

#endif // SCROLLWIDGETBAR_H
