// SPDX-License-Identifier: MIT
#include "gallerywindow.h"
#include "pages.h"

#include <ZarvelBase/windowtitlebar.h>

#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_list(new QListWidget)
    , m_stack(new QStackedWidget)
    , m_description(new QLabel)
{
    setWindowTitle(QStringLiteral("Zarvel gallery"));
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    auto *right = new QVBoxLayout;
    m_description->setWordWrap(true);
    right->addWidget(m_description);
    right->addWidget(m_stack, 1);
    m_list->setFixedWidth(180);
    layout->addWidget(m_list);
    layout->addLayout(right, 1);
    setCentralWidget(central);

    const QList<GalleryPage> pages = galleryPages();
    for (const GalleryPage &page : pages) {
        m_list->addItem(page.title);
        m_stack->addWidget(page.create());
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this, pages](int row) {
        if (row < 0)
            return;
        m_stack->setCurrentIndex(row);
        m_description->setText(pages.at(row).description);
    });
    m_list->setCurrentRow(0);
    resize(900, 600);

    // The gallery is itself a window of the suite: the common style paints it
    // and its frameless title bar (made here, the title bar installs the style).
    WindowTitleBar::get(this)->show();
}

void GalleryWindow::showPage(int row)
{
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

bool GalleryWindow::showPage(const QString &titleOrRow)
{
    bool isRow = false;
    const int row = titleOrRow.toInt(&isRow);
    if (isRow) {
        if (row < 0 || row >= m_list->count())
            return false;
        showPage(row);
        return true;
    }
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().compare(titleOrRow, Qt::CaseInsensitive) == 0) {
            showPage(i);
            return true;
        }
    }
    return false;
}

bool GalleryWindow::saveScreenshot(QWidget *window, const QString &file)
{
    QScreen *screen = window->screen();
    const QRect area = window->frameGeometry();
    const QPixmap shot
        = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : window->grab();
    return shot.save(file, "PNG");
}
