// SPDX-License-Identifier: MIT
#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <QtWidgets/QMainWindow>

QT_BEGIN_NAMESPACE
class QListWidget;
class QStackedWidget;
class QLabel;
class QComboBox;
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
    // The names of the looks the gallery can switch to, and the switch.
    static QStringList lookNames();
    bool setLook(const QString &name);

private:
    QListWidget *m_list;
    QStackedWidget *m_stack;
    QLabel *m_description;
    QComboBox *m_looks;
};

#endif
