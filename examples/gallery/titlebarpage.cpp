// SPDX-License-Identifier: MIT
#include "pages.h"

#include <commonstyle.h>
#include <styleoption.h>
#include <windowtitlebar.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace
{
// Three frameless windows drawn by the common style: active, inactive and
// one whose close button follows the mouse.
class TitleBarPreview : public QWidget
{
public:
    // The style is made a child of the preview so that it is deleted with it. Mouse tracking is
    // needed because move events otherwise arrive only while a button is held down. The minimum
    // height is 3 * (90 + 12) = 306, which leaves a gap below the last window too.
    explicit TitleBarPreview(QWidget *parent)
        : QWidget(parent)
        , m_style(new CommonStyle(QStringLiteral("Fusion")))
    {
        m_style->setParent(this);
        setMouseTracking(true);
        setMinimumSize(360, 3 * (windowHeight + gap));
    }

protected:
    // Paints each window in its own coordinates: the painter is moved to the window's corner, so
    // the options handed to the style start at (0, 0). The third window starts at y = 2 * (90 +
    // 12) = 204.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const char *captions[] = { "Active window", "Inactive window", "Point at the close button" };
        for (int row = 0; row < 3; ++row) {
            const QRect window(0, row * (windowHeight + gap), width() - 1, windowHeight);
            painter.save();
            painter.translate(window.topLeft());
            painter.fillRect(QRect(QPoint(0, 0), window.size()), palette().color(QPalette::Base));
            StyleOptionWindowTitleBar option
                = titleBarOption(window.size(), row != 1, QString::fromLatin1(captions[row]));
            // The mouse position is in widget coordinates and the close button's rectangle in
            // window ones, so the corner is subtracted: a pointer at y = 214 is at y = 10 in the
            // third window. Only this row reacts to the mouse.
            if (row == 2 && closeRect(option).contains(m_mouse - window.topLeft())) {
                option.activeSubControls = QStyle::SC_TitleBarCloseButton;
                option.state |= QStyle::State_MouseOver;
            }
            m_style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);

            StyleOptionWindowFrame frame;
            frame.palette = palette();
            // Keeps just the active flag, so the hover state set for the close button does not
            // reach the frame.
            frame.state = option.state & QStyle::State_Active;
            frame.frameMargins = QMarginsF(1, titleHeight, 1, 1);
            frame.windowRect = QRectF(QPointF(0, 0), window.size());
            frame.rect = frame.windowRect.toRect();
            m_style->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, nullptr);
            painter.restore();
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_mouse = event->position().toPoint();
        update();
    }

    // No move events come once the pointer is outside, so without this reset the close button
    // would stay highlighted.
    void leaveEvent(QEvent *) override
    {
        m_mouse = QPoint(-1, -1);
        update();
    }

private:
    // Describes one title bar to the style. The painting and the close button's hit test use the
    // same option, so the highlighted area matches the drawn button.
    StyleOptionWindowTitleBar titleBarOption(const QSize &size, bool active, const QString &caption) const
    {
        StyleOptionWindowTitleBar option;
        option.initFrom(this);
        option.rect = QRect(0, 0, size.width(), titleHeight);
        option.titleBarRect = QRectF(option.rect);
        option.windowSize = QSizeF(size);
        option.frameMargins = QMarginsF(1, titleHeight, 1, 1);
        option.subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton
            | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarNormalButton | QStyle::SC_TitleBarLabel;
        option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        option.text = caption;
        // Replaces the state that initFrom() took from the preview, so a row looks active or
        // inactive by its own flag and not by the real window's. The palette's colour group
        // follows the same flag.
        option.state = active ? QStyle::State_Active : QStyle::State_None;
        option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
        return option;
    }

    QRect closeRect(const StyleOptionWindowTitleBar &option) const
    {
        return m_style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, this);
    }

    // Used both as the title bar's height and as the top frame margin; the two have to agree.
    static constexpr int titleHeight = 30;
    static constexpr int windowHeight = 90;
    static constexpr int gap = 12;
    CommonStyle *m_style;
    // Outside every window: for the third row it becomes (-1, -205), which no close button
    // contains.
    QPoint m_mouse{ -1, -1 };
};
} // namespace

// The page is returned without a parent, so the caller owns it; the widgets made here are its
// children and go with it.
QWidget *createTitleBarPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("Title bars and frames of frameless windows, as the style paints them."), page));
    // The stretch factor gives spare height to the preview rather than to the label or the row
    // below.
    layout->addWidget(new TitleBarPreview(page), 1);

    // A real frameless window, optionally with a search box in its title bar.
    auto *row = new QHBoxLayout;
    auto *hosted = new QComboBox(page);
    // The order matters: entries 1 to 3 index the alignments in the click handler, and entry 0
    // means no search box.
    hosted->addItems({ QStringLiteral("No hosted widget"), QStringLiteral("Search box on the left"),
                       QStringLiteral("Search box on the right"), QStringLiteral("Search box filling the caption") });
    auto *open = new QPushButton(QStringLiteral("Open a frameless window"), page);
    row->addWidget(hosted);
    row->addWidget(open);
    row->addStretch();
    layout->addLayout(row);
    // The combo box is read at the time of the click, so each new window gets the current choice.
    QObject::connect(open, &QPushButton::clicked, page, [hosted] {
        auto *window = new QWidget;
        // The window has no parent and nothing keeps a pointer to it, so closing it has to delete
        // it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Frameless window"));
        window->resize(520, 320);
        // The title bar is painted by the window's style: the common style.
        auto *style = new CommonStyle(QStringLiteral("Fusion"));
        // QWidget::setStyle() does not take ownership; as a child of the window, the style is
        // deleted along with it.
        style->setParent(window);
        window->setStyle(style);
        WindowTitleBar *titleBar = WindowTitleBar::get(window);
        if (hosted->currentIndex() > 0) {
            auto *search = new QLineEdit;
            search->setPlaceholderText(QStringLiteral("Search"));
            const WindowTitleBar::WidgetAlign aligns[]
                = { WindowTitleBar::AlignLeft, WindowTitleBar::AlignRight, WindowTitleBar::AlignClient };
            // Shifted by one because entry 0 has no alignment: entry 3 gives aligns[2],
            // AlignClient. The check above keeps the index from going below zero.
            titleBar->setWidget(search, aligns[hosted->currentIndex() - 1]);
        }
        titleBar->show();
        window->show();
    });
    return page;
}
