// SPDX-License-Identifier: MIT
#include "gallerywindow.h"
#include "pages.h"

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/windowtitlebar.h>
#include <ZarvelStyle/office2013style.h>
#include <ZarvelStyle/office2016style.h>
#include <ZarvelStyle/adobephotoshopstyle.h>
#include <ZarvelStyle/visualstudio2019style.h>
#include <ZarvelStyle/fluentcolorizedstyle.h>
#include <ZarvelStyle/windowsuistyle.h>

#include <QtCore/QMetaEnum>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleFactory>

#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_list(new QListWidget)
    , m_stack(new QStackedWidget)
    , m_description(new QLabel)
    , m_looks(new QComboBox)
{
    setWindowTitle(QStringLiteral("Zarvel gallery"));
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    auto *right = new QVBoxLayout;
    m_description->setWordWrap(true);
    // The look of the whole application, switched while it runs.
    auto *top = new QHBoxLayout;
    top->addWidget(m_description, 1);
    m_looks->setObjectName(QStringLiteral("looks"));
    m_looks->addItems(lookNames());
    top->addWidget(m_looks);
    connect(m_looks, &QComboBox::currentTextChanged, this, [this](const QString &name) { setLook(name); });
    right->addLayout(top);
    right->addWidget(m_stack, 1);
    // The list is as wide as its longest title: never cut off, never a
    // horizontal scroll bar.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_list->setTextElideMode(Qt::ElideNone);
    layout->addWidget(m_list);
    layout->addLayout(right, 1);
    setCentralWidget(central);

    const QList<GalleryPage> pages = galleryPages();
    for (const GalleryPage &page : pages) {
        m_list->addItem(page.title);
        // Each page scrolls on its own when the window is narrower than it
        // needs: the widest page does not set a minimum for the others, so
        // the ribbon page can be shown at any width and adapt its layout.
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page.create());
        m_stack->addWidget(scroll);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this, pages](int row) {
        if (row < 0)
            return;
        m_stack->setCurrentIndex(row);
        m_description->setText(pages.at(row).description);
    });
    m_list->setCurrentRow(0);

    // The gallery is itself a window of the suite: the common style paints it
    // and its frameless title bar (made here, the title bar installs the style).
    WindowTitleBar::get(this)->show();

    // Opened wide enough for every page without scrolling, as far as the
    // screen allows; narrower on request (--width), when pages scroll.
    QSize widestPage;
    for (int i = 0; i < m_stack->count(); ++i) {
        if (auto *scroll = qobject_cast<QScrollArea *>(m_stack->widget(i)))
            widestPage = widestPage.expandedTo(scroll->widget()->minimumSizeHint());
    }
    const QSize beyond = (widestPage - m_stack->minimumSizeHint()).expandedTo(QSize(0, 0));
    QSize natural = (minimumSizeHint() + beyond).expandedTo(QSize(900, 600));
    if (const QScreen *shown = screen())
        natural = natural.boundedTo(shown->availableGeometry().size());
    resize(natural);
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

namespace
{
// The looks of one classic style class, one per theme, named "<prefix><theme>".
template <typename Style>
QStringList themedLookNames(const QString &prefix)
{
    QStringList names;
    const QMetaEnum themes = QMetaEnum::fromType<typename Style::Theme>();
    for (int i = 0; i < themes.keyCount(); ++i)
        names.append(prefix + QLatin1String(themes.key(i)));
    return names;
}

// Installs the look `name` when it is one of Style's themes. A theme change
// of the installed look keeps the style object.
template <typename Style>
bool setThemedLook(const QString &prefix, const QString &name)
{
    if (!name.startsWith(prefix))
        return false;
    bool known = false;
    const int value = QMetaEnum::fromType<typename Style::Theme>().keyToValue(
        name.mid(prefix.size()).toLatin1().constData(), &known);
    if (!known)
        return false;
    const auto theme = typename Style::Theme(value);
    // The exact class: a derived look (the colorized one of Microsoft 365)
    // is a look of its own.
    auto *style = qobject_cast<Style *>(QApplication::style());
    if (style == nullptr || style->metaObject() != &Style::staticMetaObject) {
        style = new Style;
        style->setTheme(theme);
        QApplication::setStyle(style);
    } else {
        style->setTheme(theme);
    }
    return true;
}

const QString office2013Prefix = QStringLiteral("Office 2013 ");
const QString office2016Prefix = QStringLiteral("Office 2016 ");
const QString photoshopPrefix = QStringLiteral("Photoshop ");
const QString visualStudio2019Prefix = QStringLiteral("Visual Studio 2019 ");
const QString windowsUIPrefix = QStringLiteral("Windows UI ");
const QString microsoft365Prefix = QStringLiteral("Microsoft 365 ");
const QString fluentPrefix = QStringLiteral("Fluent colorized ");
} // namespace

QStringList GalleryWindow::lookNames()
{
    return QStringList{ QStringLiteral("Common style") } + themedLookNames<Office2013Style>(office2013Prefix)
        + themedLookNames<Office2016Style>(office2016Prefix) + themedLookNames<AdobePhotoshopStyle>(photoshopPrefix)
        + themedLookNames<VisualStudio2019Style>(visualStudio2019Prefix)
        + themedLookNames<WindowsUIStyle>(windowsUIPrefix)
        + themedLookNames<Microsoft365Style>(microsoft365Prefix)
        + themedLookNames<FluentColorizedStyle>(fluentPrefix);
}

bool GalleryWindow::setLook(const QString &name)
{
    if (!lookNames().contains(name))
        return false;
    if (m_looks->currentText() != name) {
        // The combo box's signal comes back here.
        m_looks->setCurrentText(name);
        return true;
    }
    if (setThemedLook<Office2013Style>(office2013Prefix, name) || setThemedLook<Office2016Style>(office2016Prefix, name)
        || setThemedLook<AdobePhotoshopStyle>(photoshopPrefix, name)
        || setThemedLook<VisualStudio2019Style>(visualStudio2019Prefix, name)
        || setThemedLook<WindowsUIStyle>(windowsUIPrefix, name)
        || setThemedLook<Microsoft365Style>(microsoft365Prefix, name)
        || setThemedLook<FluentColorizedStyle>(fluentPrefix, name))
        return true;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    CommonStyle::ensureStyle();
    return true;
}

bool GalleryWindow::saveScreenshot(QWidget *window, const QString &file)
{
    QScreen *screen = window->screen();
    const QRect area = window->frameGeometry();
    const QPixmap shot
        = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : window->grab();
    return shot.save(file, "PNG");
}
