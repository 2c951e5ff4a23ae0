// SPDX-License-Identifier: MIT
#include "pages.h"

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <popupmenu.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace
{
// The common style with its painting object in reach of the samples below.
class SampleStyle : public CommonStyle
{
public:
    SampleStyle()
        : CommonStyle(QStringLiteral("Fusion"))
    { }
    // Returns the style's own object without handing over ownership, so the pointer must not be
    // deleted or used after the style is gone.
    const CommonStylePrivate *painting() const { return zvl_d_CommonStyle.get(); }
};

// Adds nothing to its base but its constructors; it gives createTab() below a type to create.
class SampleTab : public AbstractTab
{
public:
    using AbstractTab::AbstractTab;
};

// Serves as the source of one tab for PaintingSamples, which needs a tab widget to pass along when
// it draws close glyphs. The bar itself stays hidden.
class SampleTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    // The tab is given this bar as its first argument. The last parameter is unnamed because it
    // isn't used.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        return new SampleTab(this, icon, text);
    }
    void paintTabBarFrame(QPainter *, QStyleOptionTabBarBase *) override { }
};

// Highlights, arrows and close glyphs on a light and a dark palette.
class PaintingSamples : public QWidget
{
public:
    // The tab has to be added here because paintEvent() asks the bar for tab 0. The bar is a child
    // of this widget and goes with it; the style is borrowed. The minimum height is 2 * 56 + 24 =
    // 136 pixels, enough for both bands.
    explicit PaintingSamples(SampleStyle *style)
        : m_style(style)
        , m_tabBar(new SampleTabBar(this))
    {
        m_tabBar->addTab(QStringLiteral("Tab"));
        m_tabBar->hide();
        setMinimumSize(420, 2 * rowHeight + 24);
    }

protected:
    // Draws the same samples once per palette, moving x to the right after each. It starts at 60,
    // three highlights of 48 bring it to 204, four arrows of 28 to 316, and the second close glyph
    // then covers 348 to 363, inside the minimum width of 420. A further sample has to fit in what
    // is left or the width must grow.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const struct
        {
            const char *name;
            QColor base;
            QColor window;
            QColor text;
        } palettes[] = { { "Light", QColor(250, 250, 250), QColor(240, 240, 240), Qt::black },
                         { "Dark", QColor(32, 32, 32), QColor(45, 45, 45), Qt::white } };
        const CommonStylePrivate *d = m_style->painting();
        for (int row = 0; row < 2; ++row) {
            // Each band is 56 - 6 = 50 pixels high, which leaves a gap of 6: the first covers y 0
            // to 49, the second 56 to 105.
            const QRect band(0, row * rowHeight, width(), rowHeight - 6);
            painter.fillRect(band, palettes[row].window);
            QPalette palette;
            palette.setColor(QPalette::Base, palettes[row].base);
            palette.setColor(QPalette::Window, palettes[row].window);
            palette.setColor(QPalette::WindowText, palettes[row].text);
            palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
            painter.setPen(palettes[row].text);
            painter.drawText(band.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QString::fromLatin1(palettes[row].name));

            QStyleOption option;
            option.palette = palette;
            // Hovered, pressed, and hovered without State_Enabled, which is how a disabled item
            // looks to the style.
            const QStyle::State states[] = { QStyle::State_Enabled | QStyle::State_MouseOver,
                                             QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_MouseOver };
            int x = 60;
            for (QStyle::State state : states) {
                option.state = state;
                option.rect = QRect(x, band.top() + 8, 40, band.height() - 16);
                d->drawHighlightButton(&option, &painter, this);
                x += 48;
            }
            const QStyle::PrimitiveElement arrows[] = { QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
                                                        QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight };
            for (QStyle::PrimitiveElement arrow : arrows) {
                option.state = QStyle::State_Enabled;
                option.rect = QRect(x, band.top() + 8, 24, band.height() - 16);
                // The style's own arrows. (The pixmap arrows of the classic
                // styles come from their themes; the base configuration maps
                // none, and they would show Qt's generic icons here.)
                m_style->drawPrimitive(arrow, &option, &painter, this);
                x += 28;
            }
            // For a tab's close glyph Qt marks hovering with State_Raised rather than
            // State_MouseOver.
            for (bool hovered : { false, true }) {
                option.state = QStyle::State_Enabled;
                if (hovered)
                    option.state |= QStyle::State_Raised;
                // Centres a 16 pixel square in the band: (50 - 16) / 2 puts it 17 pixels below the
                // band's top.
                option.rect = QRect(x + 4, band.top() + (band.height() - 16) / 2, 16, 16);
                // The widget passed is the hidden bar's tab, not this widget, so the style gets a
                // tab to look at when it draws the glyph.
                m_style->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, m_tabBar->tabAt(0));
                x += 28;
            }
        }
    }

private:
    static constexpr int rowHeight = 56;
    // Not owned: createMenuPage() makes the style a child of the page.
    SampleStyle *m_style;
    SampleTabBar *m_tabBar;
};

// A menu that paints the split actions the view marks: the plain text, and
// a divider before the part that opens the action's popup.
class SplitMenu : public PopupMenu
{
public:
    using PopupMenu::PopupMenu;

    // Recognises a split action by a prefix in its text and leaves other items to the base class.
    // "SplitActionPopup_Save as" becomes "Save as", a tab and a small triangle; Qt menus draw what
    // follows a tab in the shortcut column. The option is changed in place, so after the call it
    // holds the new text.
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override
    {
        const QLatin1String mark("SplitActionPopup_");
        if (!option->text.startsWith(mark)) {
            PopupMenu::paintMenuItem(painter, option);
            return;
        }
        option->text = option->text.mid(mark.size()) + QStringLiteral("\t\u25B8");
        PopupMenu::paintMenuItem(painter, option);
        // The divider stands 20 pixels in from the right edge and stops 3 pixels short of the top
        // and bottom. It is drawn after the base class so that the item's background can't cover
        // it.
        const int x = option->rect.right() - 20;
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->drawLine(x, option->rect.top() + 3, x, option->rect.bottom() - 3);
    }
};

// Has four times as many items as it may show at once, so the menu has to scroll.
PopupMenu *longMenu(QWidget *parent)
{
    auto *menu = new PopupMenu(parent);
    for (int i = 1; i <= 40; ++i)
        menu->addAction(QStringLiteral("Item %1 of 40").arg(i));
    menu->setMaxItemCount(10);
    return menu;
}

// Sets a minimum width of 360 pixels so that the 90 items have room for more than one column.
PopupMenu *multiColumnMenu(QWidget *parent)
{
    auto *menu = new PopupMenu(parent);
    menu->setMultiColumn(true);
    for (int i = 1; i <= 90; ++i)
        menu->addAction(QStringLiteral("Column item %1").arg(i));
    menu->setMinimumWidth(360);
    return menu;
}

// Needs SplitMenu and not a plain PopupMenu, because the base class would leave the split action's
// marked text as it is.
PopupMenu *previewMenu(QWidget *parent)
{
    auto *menu = new SplitMenu(parent);
    menu->addAction(QStringLiteral("Open"));
    QAction *split = menu->addAction(QStringLiteral("Save as"));
    // The property's name is the same string as the prefix SplitMenu::paintMenuItem() looks for,
    // so the two must be changed together.
    split->setProperty("SplitActionPopup_", true);
    auto *search = new QWidgetAction(menu);
    // Made without a parent: setDefaultWidget() hands the line edit to the action, and the action
    // belongs to the menu.
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(QStringLiteral("Search in a widget action"));
    search->setDefaultWidget(edit);
    menu->addAction(search);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Close"));
    auto *preview = new QLabel(QStringLiteral("Preview\nwidget"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setFixedSize(110, 90);
    menu->setPreviewWidget(preview);
    return menu;
}
} // namespace

QWidget *createMenuPage()
{
    auto *page = new QWidget;
    auto *style = new SampleStyle;
    // setStyle() doesn't take ownership, so the page is made the style's owner. All the menus and
    // the painting samples share this one style.
    style->setParent(page);
    auto *layout = new QGridLayout(page);

    auto *menusBox = new QGroupBox(QStringLiteral("Popup menus"));
    auto *menus = new QVBoxLayout(menusBox);
    // Pairs a button title with the function that builds its menu. The titles go through
    // fromLatin1(), so they must stay within Latin-1.
    const struct
    {
        const char *title;
        PopupMenu *(*make)(QWidget *);
    } kinds[] = { { "40 items, 10 shown", longMenu },
                  { "Several columns, 360 pixels wide", multiColumnMenu },
                  { "Preview, widget action, split action", previewMenu } };
    for (const auto &kind : kinds) {
        auto *button = new QPushButton(QString::fromLatin1(kind.title));
        // QPushButton::setMenu() doesn't take ownership either; with the button as parent, the
        // menu is deleted along with it.
        PopupMenu *menu = kind.make(button);
        menu->setStyle(style);
        button->setMenu(menu);
        menus->addWidget(button);
    }
    menus->addStretch(1);
    layout->addWidget(menusBox, 0, 0);

    // Two of the menus laid into the page, to be seen without opening them.
    auto *shownBox = new QGroupBox(QStringLiteral("Shown in place"));
    auto *shown = new QHBoxLayout(shownBox);
    // Builds fresh menus, since those made above belong to their buttons. They start without a
    // parent and get the group box as theirs when the layout takes them in.
    for (PopupMenu *(*make)(QWidget *) : { longMenu, previewMenu }) {
        PopupMenu *inPlace = make(nullptr);
        // A menu is a popup window by default. As a plain widget it can be placed by the layout
        // and shows together with the page.
        inPlace->setWindowFlags(Qt::Widget);
        inPlace->setStyle(style);
        // Comes after setStyle() because the size hint depends on the style's metrics. The fixed
        // size keeps the layout from stretching the menu.
        inPlace->setFixedSize(inPlace->sizeHint());
        shown->addWidget(inPlace, 0, Qt::AlignTop);
    }
    shown->addStretch(1);
    layout->addWidget(shownBox, 0, 1);

    auto *paintBox = new QGroupBox(QStringLiteral("Highlights, arrows and close glyphs"));
    auto *paint = new QVBoxLayout(paintBox);
    paint->addWidget(new PaintingSamples(style));
    layout->addWidget(paintBox, 1, 0, 1, 2);
    // Row 2 is empty and takes up the spare height, so the boxes above keep to the top.
    layout->setRowStretch(2, 1);
    return page;
}
