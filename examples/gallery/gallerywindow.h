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
    // Shows the page with this title (any case) or at this row.
    bool showPage(const QString &titleOrRow);
    // Saves a window as the screen shows it: the gallery's title bar and
    // frame are part of it, the window being frameless.
    static bool saveScreenshot(QWidget *window, const QString &file);

private:
    QListWidget *m_list;
    QStackedWidget *m_stack;
    QLabel *m_description;
};

#endif
