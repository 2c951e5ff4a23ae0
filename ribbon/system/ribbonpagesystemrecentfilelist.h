// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGESYSTEMRECENTFILELIST_H
#define RIBBONPAGESYSTEMRECENTFILELIST_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

class RibbonPageSystemRecentFileListPrivate;

// The recent files of the system menu, numbered 1 to 9. Choosing one closes
// the menu and hands its path to openRecentFile; the list itself never opens
// or reads the file.
class ZARVEL_RIBBON_EXPORT RibbonPageSystemRecentFileList : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPageSystemRecentFileList(const QString &caption);
    ~RibbonPageSystemRecentFileList() override;

    int getSize() const;
    // 0 to 9 item actions; other sizes change nothing.
    void setSize(int size);
    QAction *getCurrentAction() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    // More files than items keep the items as they are.
    void updateRecentFileActions(const QStringList &files);

Q_SIGNALS:
    void openRecentFile(const QString &file);

protected:
    void paintItems(QPainter *painter);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonPageSystemRecentFileList)
    Q_DISABLE_COPY_MOVE(RibbonPageSystemRecentFileList)
};

#endif // RIBBONPAGESYSTEMRECENTFILELIST_H
