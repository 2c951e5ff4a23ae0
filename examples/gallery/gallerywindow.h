// SPDX-License-Identifier: MIT
#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <QtWidgets/QMainWindow>

QT_BEGIN_NAMESPACE
class QListWidget;
class QStackedWidget;
class QLabel;
QT_END_NAMESPACE

class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    void showPage(int row);

private:
    QListWidget *m_list;
    QStackedWidget *m_stack;
    QLabel *m_description;
};

#endif
