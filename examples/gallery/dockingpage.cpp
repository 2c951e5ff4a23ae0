// SPDX-License-Identifier: MIT
#include "pages.h"

#include <commonstyle.h>
#include <dockdocumentpanel.h>
#include <dockpanelmanager_p.h>
#include <dockwidgetpanel.h>
#include <dockstyleoption.h>
#include <styleoption.h>
#include <toggleswitch.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace
{
// Everything the common style paints for the docking, grid and navigation
// libraries that needs no widget of theirs: diamonds, phantoms, auto-hide
// frames, grid header sections and the back button. Dock title bars are
// shown on real panels below.
class ElementsPreview : public QWidget
{
public:
    // The style is borrowed: it is never deleted here and has to live for as long as the preview
    // can be painted.
    explicit ElementsPreview(CommonStyle *style, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
    {
        // Large enough for the fixed positions in paintEvent(). The lowest item is the vertical
        // header, which ends at 225 + 20 + 140 = 385; the fourth phantom ends at 400 + 3 * 120 +
        // 110 = 870 across.
        setMinimumSize(900, 390);
    }

protected:
    // The blocks stand at fixed points and know nothing of each other, so a block that grows may
    // run into the next one. The auto-hide frames, for example, end at 130 + 20 + 70 = 220, just
    // above the row that starts at 225.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        paintDiamonds(painter, QPoint(10, 10));
        paintPhantoms(painter, QPoint(400, 10));
        paintAutoHideFrames(painter, QPoint(400, 130));
        paintHeaders(painter, QPoint(10, 225));
        paintBackButtons(painter, QPoint(700, 225));
    }

private:
    // drawText() with a point takes it as the baseline, not the top of the text. The callers
    // therefore pass a point 12 below the top of their block, and their items start at 20.
    void caption(QPainter &painter, const QPoint &at, const QString &text) const
    {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(at, text);
    }

    void paintDiamonds(QPainter &painter, QPoint at) const
    {
        // One row for each diamond: its frame shape, the markers to draw and the one shown as
        // active. A hovered value of 0 leaves none active, as in the first row.
        const struct
        {
            int frameShape;
            uint markers;
            uint hovered;
        } diamonds[] = {
            { 0, CommonStyle::SC_GuideDiamondCenter, 0 },
            { 1, 0x10f | 0, CommonStyle::SC_GuideDiamondTop },
            { 2, 0x1ff, CommonStyle::SC_GuideDiamondSplitRight },
        };
        caption(painter, at + QPoint(0, 12), QStringLiteral("Guide diamonds (the hovered marker is active)"));
        int x = at.x();
        for (const auto &entry : diamonds) {
            DockMarkerStyleOption option;
            option.initFrom(this);
            option.frameShape = entry.frameShape;
            option.subControls = QStyle::SubControls(entry.markers);
            option.activeSubControls = QStyle::SubControls(entry.hovered);
            // The markers away from the mouse are drawn in the inactive group.
            option.palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x8C, 0x9B, 0xAA));
            // The common style numbers its own elements, and QStyle's functions take Qt's enum
            // types, hence the casts here and in the draw calls below. The size is asked for once
            // the option is filled in, since the option is what describes the diamond to the
            // style.
            const QSize size
                = m_style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond), &option, QSize(), this);
            option.rect = QRect(QPoint(0, 0), size);
            // The option's rectangle starts at 0, 0 and the painter is moved instead. Without the
            // restore, each shift would add to the one before it.
            painter.save();
            painter.translate(x, at.y() + 20);
            m_style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, &painter, this);
            painter.restore();
            // The diamonds may differ in width, so the next one starts 10 pixels after the size
            // the style gave for this one.
            x += size.width() + 10;
        }
    }

    void paintPhantoms(QPainter &painter, QPoint at) const
    {
        caption(painter, at + QPoint(0, 12),
                QStringLiteral("Drop phantoms: plain, tab at the bottom, tab on top, dithered"));
        // The index picks the variant, in the order of the caption: 0 is plain, 1 and 2 carry a
        // tab, 3 is dithered. For i = 2 the tab position is 3, the tab on top, and the phantom is
        // drawn at x = 400 + 2 * 120 = 640.
        for (int i = 0; i < 4; ++i) {
            DockPhantomStyleOption option;
            option.initFrom(this);
            option.rect = QRect(0, 0, 110, 80);
            option.frameWidth = 5;
            if (i == 1 || i == 2) {
                option.tabPosition = i == 1 ? 4 : 3;
                option.tabRect = QRect(10, 0, 50, 18);
            }
            option.patternFrame = i == 3;
            painter.save();
            painter.translate(at.x() + i * 120, at.y() + 20);
            // The dithered phantom is painted at full opacity and the others at half. The restore
            // below also resets the opacity, so it does not reach the next phantom.
            painter.setOpacity(i == 3 ? 1.0 : 0.5);
            m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, &painter,
                                   this);
            painter.restore();
        }
    }

    void paintAutoHideFrames(QPainter &painter, QPoint at) const
    {
        caption(painter, at + QPoint(0, 12),
                QStringLiteral("Auto-hide windows hidden at the left, right, top and bottom"));
        // The areas count from 1, in the order of the caption, while the columns count from 0.
        // Area 3, the top, therefore goes to column 2 at x = 400 + 2 * 120 = 640.
        for (int area = 1; area <= 4; ++area) {
            AutoHideWindowStyleOption option;
            option.initFrom(this);
            option.dockArea = area;
            option.rect = QRect(0, 0, 110, 70);
            painter.save();
            painter.translate(at.x() + (area - 1) * 120, at.y() + 20);
            m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option, &painter,
                                   this);
            painter.restore();
        }
    }

    void paintHeaders(QPainter &painter, QPoint at) const
    {
        caption(painter, at + QPoint(0, 12), QStringLiteral("Grid header sections"));
        // Returns a plain section by value, so that each caller can change its copy without
        // touching the others. The rectangle only fixes the size; the loop below moves it into
        // place.
        const auto section = [this](const QString &text, uint subControls) {
            GridHeaderStyleOption option;
            option.initFrom(this);
            option.text = text;
            option.textAlignment = Qt::AlignLeft;
            option.subControls = QStyle::SubControls(subControls);
            option.shadeColor = palette().color(QPalette::ButtonText);
            option.rect = QRect(0, 0, 160, 28);
            return option;
        };
        QList<GridHeaderStyleOption> sections;
        GridHeaderStyleOption sorted = section(QStringLiteral("Sorted up"), 0);
        sorted.sortIndicator = QStyleOptionHeader::SortUp;
        sections << sorted;
        GridHeaderStyleOption filtered = section(QStringLiteral("Filtered"), CommonStyle::SC_GridHeaderFilter);
        filtered.filterActive = true;
        filtered.sortIndicator = QStyleOptionHeader::SortDown;
        sections << filtered;
        GridHeaderStyleOption menu = section(QStringLiteral("Menu hovered"),
                                             CommonStyle::SC_GridHeaderMenu | CommonStyle::SC_GridHeaderFilter);
        // Added to the state and not assigned, because initFrom() has already put flags such as
        // State_Enabled there.
        menu.state |= QStyle::State_MouseOver;
        menu.activeSubControls = QStyle::SubControls(CommonStyle::SC_GridHeaderMenu);
        sections << menu;
        GridHeaderStyleOption checked = section(QStringLiteral("Check box"), CommonStyle::SC_GridHeaderCheckIndicator);
        checked.state |= QStyle::State_On;
        sections << checked;
        GridHeaderStyleOption rtl = section(QStringLiteral("Right to left"),
                                            CommonStyle::SC_GridHeaderMenu | CommonStyle::SC_GridHeaderFilter);
        // Set on this option alone, replacing the direction that initFrom() took from the widget.
        rtl.direction = Qt::RightToLeft;
        rtl.textAlignment = Qt::AlignRight;
        rtl.state |= QStyle::State_MouseOver;
        rtl.sortIndicator = QStyleOptionHeader::SortUp;
        sections << rtl;

        for (int i = 0; i < sections.size(); ++i) {
            GridHeaderStyleOption &option = sections[i];
            // Three sections to a row. The fifth, i = 4, lands in column 1 of row 1: x = 10 + 165
            // = 175 and y = 225 + 20 + 34 = 279. The sections are reached by reference, so the
            // move changes the option that is drawn next.
            option.rect.moveTopLeft(QPoint(at.x() + (i % 3) * 165, at.y() + 20 + (i / 3) * 34));
            m_style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option, &painter,
                                        this);
        }
        // Drawn apart from the loop because it is tall and narrow and does not fit the grid of
        // sections. It starts at x = 510, since the third column of that grid ends at 10 + 2 * 165
        // + 160 = 500.
        GridHeaderStyleOption vertical = section(QStringLiteral("Vertical"), CommonStyle::SC_GridHeaderMenu);
        vertical.orientation = Qt::Vertical;
        vertical.state |= QStyle::State_MouseOver;
        vertical.sortIndicator = QStyleOptionHeader::SortDown;
        vertical.rect = QRect(at.x() + 500, at.y() + 20, 28, 140);
        m_style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &vertical, &painter,
                                    this);
    }

    void paintBackButtons(QPainter &painter, QPoint at) const
    {
        caption(painter, at + QPoint(0, 12), QStringLiteral("Back buttons"));
        for (int i = 0; i < 2; ++i) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = QRect(at.x() + i * 50, at.y() + 20, 40, 40);
            // Assigned here, unlike in the header sections, so that nothing of the widget's real
            // state shows: the first button always looks idle and the second always looks hovered.
            option.state = QStyle::State_Enabled | (i == 1 ? QStyle::State_MouseOver : QStyle::State_None);
            m_style->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), &option, &painter, this);
        }
    }

    CommonStyle *m_style;
};

// Real dock panels around three documents: tab groups at the left and the
// bottom, a panel with only a close button, one without content that shows
// the placeholder, and auto-hidden panels on the left and right edges. The manager is made when the page is first shown, since it
// puts the common style in place for the whole application.
class DockDemo : public QWidget
{
public:
    explicit DockDemo(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("dockDemo"));
        setMinimumSize(900, 420);
    }

protected:
    // Showing the page again after it was hidden finds the manager in place, so the panels are
    // built once and keep their arrangement.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_manager == nullptr)
            build();
    }

    // A resize may arrive before the first show, when there is no manager yet. That size is not
    // lost, because build() passes on the current rectangle itself.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Until the docking main window lays panels out, the host gives the
        // panel area to its manager.
        if (m_manager != nullptr)
            DockPanelManagerPrivate::get(m_manager)->updateLayoutGeometry(rect());
    }

private:
    // Makes a panel but does not place it; the caller does that with insertDockPanel(). It needs
    // m_manager, so it can be used only once build() has set it. A null content skips setWidget()
    // and leaves the panel to show its placeholder.
    DockWidgetPanel *panel(const QString &caption, QWidget *content, QStyle::StandardPixmap icon)
    {
        auto *result = new DockWidgetPanel(caption, m_manager);
        result->setObjectName(caption);
        result->setIcon(style()->standardIcon(icon));
        if (content != nullptr)
            result->setWidget(content);
        return result;
    }

    // The list has no parent yet; the callers hand it straight to panel() as content.
    static QListWidget *list(const QStringList &items)
    {
        auto *widget = new QListWidget;
        widget->addItems(items);
        return widget;
    }

    // Fills the manager in one update: documents first, then the docked panels, then the
    // auto-hidden ones. The order matters, because several panels are placed relative to an
    // earlier one, which must have been inserted by then.
    void build()
    {
        m_manager = new DockPanelManager(this);
        // Pairs with endUpdate() below; all documents and panels are added between the two.
        m_manager->beginUpdate();
        const struct
        {
            const char *name;
            const char *text;
        } documents[] = {
            { "main.cpp", "// Click into a panel: its caption bar takes the active look." },
            { "pages.cpp", "// Documents close by their tab's button." },
            { "dockingpage.cpp", "// Panels dock beside or inside the documents." },
        };
        for (const auto &document : documents) {
            DockDocumentPanel *panel = m_manager->addDocumentPanel(QString::fromLatin1(document.name));
            panel->setObjectName(QString::fromLatin1(document.name));
            auto *editor = new QPlainTextEdit;
            editor->setPlainText(QString::fromLatin1(document.text));
            panel->setWidget(editor);
        }

        DockWidgetPanel *solution
            = panel(QStringLiteral("Solution Explorer"),
                    list({QStringLiteral("gallery"), QStringLiteral("  main.cpp"), QStringLiteral("  pages.cpp")}),
                    QStyle::SP_DirIcon);
        // Without a target panel, the area is a side of the whole layout. The calls that also name
        // a panel place the new one relative to it.
        m_manager->insertDockPanel(solution, QSize(230, 200), Zarvel::LeftDockPanelArea);
        DockWidgetPanel *classes = panel(QStringLiteral("Class View"),
                                         list({QStringLiteral("DockDemo"), QStringLiteral("GalleryWindow")}),
                                         QStyle::SP_FileDialogDetailedView);
        // Inside another panel means sharing its place as a tab, so no size is given.
        m_manager->insertDockPanel(classes, Zarvel::InsideDockPanelArea, solution);

        auto *log = new QPlainTextEdit;
        log->setReadOnly(true);
        log->setPlainText(QStringLiteral("Build started...\n3 files compiled."));
        DockWidgetPanel *output = panel(QStringLiteral("Output"), log, QStyle::SP_FileIcon);
        m_manager->insertDockPanel(output, QSize(200, 110), Zarvel::BottomDockPanelArea);
        DockWidgetPanel *results
            = panel(QStringLiteral("Find Results"), list({QStringLiteral("dockingpage.cpp(12)")}), QStyle::SP_FileDialogContentsView);
        m_manager->insertDockPanel(results, Zarvel::InsideDockPanelArea, output);

        DockWidgetPanel *toolbox = panel(QStringLiteral("Toolbox"), list({QStringLiteral("Button"), QStringLiteral("Label")}),
                                         QStyle::SP_DriveHDIcon);
        toolbox->setFeatures(DockWidgetPanel::DockPanelClosable);
        m_manager->insertDockPanel(toolbox, QSize(200, 120), Zarvel::RightDockPanelArea);
        DockWidgetPanel *properties = panel(QStringLiteral("Properties"), nullptr, QStyle::SP_FileDialogInfoView);
        // Bottom is meant relative to the toolbox here, so this panel goes below it on the right
        // side and not along the bottom of the window.
        m_manager->insertDockPanel(properties, QSize(200, 150), Zarvel::BottomDockPanelArea, toolbox);

        // Auto-hidden panels wait as tabs on the window's edges.
        DockWidgetPanel *server = panel(QStringLiteral("Server Explorer"),
                                        list({QStringLiteral("Data Connections"), QStringLiteral("Servers")}),
                                        QStyle::SP_DriveNetIcon);
        m_manager->insertDockPanel(server, QSize(220, 200), Zarvel::LeftDockPanelArea);
        // The panel is docked at the left first and hidden afterwards, which is how it comes to
        // wait on the left edge.
        m_manager->setDockPanelAutoHide(server, true);
        DockWidgetPanel *notifications = panel(QStringLiteral("Notifications"),
                                               list({QStringLiteral("Build succeeded")}),
                                               QStyle::SP_MessageBoxInformation);
        m_manager->insertDockPanel(notifications, QSize(220, 200), Zarvel::RightDockPanelArea);
        DockWidgetPanel *history = panel(QStringLiteral("Git Changes"), list({QStringLiteral("dockingpage.cpp")}),
                                         QStyle::SP_BrowserReload);
        m_manager->insertDockPanel(history, Zarvel::InsideDockPanelArea, notifications);
        // Called only after Git Changes has joined this panel, so the two are already a group when
        // it is hidden.
        m_manager->setDockPanelAutoHide(notifications, true);
        m_manager->endUpdate();
        // The resize events before this point found no manager, so the panel area gets its first
        // size here, after the update has ended.
        DockPanelManagerPrivate::get(m_manager)->updateLayoutGeometry(rect());
        // Class View was added to the same group later; this asks for Solution Explorer to be the
        // one in view.
        solution->showPanel();
    }

    // Null until the first show. It also serves as the mark that build() has run.
    DockPanelManager *m_manager = nullptr;
};

// The page's switches use the page's style rather than the application's.
class StyledSwitchAction : public ToggleSwitchAction
{
public:
    // The style is only kept for createWidget() and is not owned by the action.
    StyledSwitchAction(const QString &text, QStyle *style, QObject *parent)
        : ToggleSwitchAction(text, parent)
        , m_style(style)
    { }

protected:
    // A style set on a widget is not passed down to its children, so the menu's own style would
    // not reach the switch. The base class makes the widget and only its style is replaced here.
    QWidget *createWidget(QWidget *parent) override
    {
        QWidget *widget = ToggleSwitchAction::createWidget(parent);
        widget->setStyle(m_style);
        return widget;
    }

private:
    QStyle *m_style;
};
} // namespace

// Stacks the painted preview, the dock panels, the switches and a menu button. One common style
// serves the preview, the switches and the menu. The dock panels are not given it, since their
// manager installs a style for the whole application.
QWidget *createDockingPage()
{
    auto *page = new QWidget;
    auto *style = new CommonStyle(QStringLiteral("Fusion"));
    // QWidget::setStyle() does not take ownership, so the page owns the style and deletes it with
    // its other children.
    style->setParent(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new ElementsPreview(style, page));
    layout->addWidget(new DockDemo(page));

    // Real switches: every shape, on and off, and disabled.
    auto *switches = new QGridLayout;
    // The position in this list is cast to ToggleSwitch::Shape below, so the names have to stay in
    // the order of that enum.
    const char *shapes[] = { "Square", "Square inset", "Rounded", "Rounded inset", "Round", "Round inset" };
    for (int shape = 0; shape < 6; ++shape) {
        for (int column = 0; column < 3; ++column) {
            auto *toggle = new ToggleSwitch(page);
            toggle->setStyle(style);
            toggle->setShape(ToggleSwitch::Shape(shape));
            // Only the first of the three switches carries the name of the shape. The columns show
            // it on, off, and on but disabled.
            toggle->setText(column == 0 ? QString::fromLatin1(shapes[shape]) : QString());
            toggle->setOn(column != 1);
            toggle->setEnabled(column != 2);
            // Two shapes share a grid row, with three cells each. Shape 3, "Rounded inset", in
            // column 2 goes to row 3 / 2 = 1 and grid column 1 * 3 + 2 = 5.
            switches->addWidget(toggle, shape / 2, (shape % 2) * 3 + column);
        }
    }
    layout->addLayout(switches);

    auto *menuButton = new QToolButton(page);
    menuButton->setText(QStringLiteral("Menu with a switch"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The button is the parent because QToolButton::setMenu() does not take ownership of the menu.
    auto *menu = new QMenu(menuButton);
    menu->setStyle(style);
    menu->addAction(QStringLiteral("Open"));
    auto *simplified = new StyledSwitchAction(QStringLiteral("Simplified ribbon"), style, menu);
    simplified->setCheckable(true);
    menu->addAction(simplified);
    menuButton->setMenu(menu);
    layout->addWidget(menuButton);
    layout->addStretch();
    return page;
}
