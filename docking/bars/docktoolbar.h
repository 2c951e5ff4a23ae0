// SPDX-License-Identifier: MIT
#ifndef DOCKTOOLBAR_H
#define DOCKTOOLBAR_H

#include <ZarvelDocking/dockbarbase.h>

#include <QtGui/qaction.h>
#include <QtGui/qicon.h>

QT_BEGIN_NAMESPACE
class QStyleOptionToolBar;
QT_END_NAMESPACE

class DockToolBarPrivate;

// A tool bar docked by a bar manager: its actions are laid out along it, what
// does not fit goes behind an extension button, and a handle drags it between
// the sites of its window and out into a floating window of its own.
class ZARVEL_DOCKING_EXPORT DockToolBar : public DockBarBase
{
    Q_OBJECT
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(Qt::ToolButtonStyle toolButtonStyle READ toolButtonStyle WRITE setToolButtonStyle NOTIFY
                   toolButtonStyleChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit DockToolBar(QWidget *parent = nullptr);
    explicit DockToolBar(const QString &caption, QWidget *parent = nullptr);
    ~DockToolBar() override;

    using QWidget::addAction;
    QAction *addAction(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addSeparator();
    QAction *insertSeparator(QAction *before);
    QAction *addWidget(QWidget *widget);
    QAction *insertWidget(QAction *before, QWidget *widget);
    void clear();

    QRect actionGeometry(QAction *action) const;
    QAction *actionAt(const QPoint &p) const;
    QAction *actionAt(int x, int y) const;
    QWidget *widgetForAction(QAction *action) const;

    QSize iconSize() const;
    Qt::ToolButtonStyle toolButtonStyle() const;

    void setVisible(bool visible) override;
    virtual void initStyleOption(QStyleOptionToolBar *option) const;

public Q_SLOTS:
    void setIconSize(const QSize &iconSize);
    void setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle);

Q_SIGNALS:
    void actionTriggered(QAction *action);
    void iconSizeChanged(const QSize &iconSize);
    void toolButtonStyleChanged(Qt::ToolButtonStyle toolButtonStyle);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockBarBase, DockToolBar)
    Q_DISABLE_COPY_MOVE(DockToolBar)
};

#endif // DOCKTOOLBAR_H
