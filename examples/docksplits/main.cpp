// SPDX-License-Identifier: MIT
// Split(H)[Solution Explorer, Split(V)[Split(H)[Toolbox, Central], Split(H)[Output, Find Results]], Properties]
//
// Each panel asks for a docking size and some set limits: Properties never
// grows wider than 260 pixels, Toolbox never narrower than 120, the bottom
// row never lower than 80. The central widget takes what the others leave.

#include <dockcentralpanel_p.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docksplitlayoutpanel_p.h>
#include <dockwidgetpanel_p.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace
{
// Until the dock main window lays its panels out, the host hands the panel
// area over itself.
class Host : public QWidget
{
public:
    // The host passes itself to the manager, which makes it the widget whose area the panels
    // share.
    Host() { manager = new DockPanelManager(this); }

    // Filled in by the constructor before a resize event can arrive, which is why resizeEvent uses
    // it without a check.
    DockPanelManager *manager = nullptr;

protected:
    // Hands the full client area to the layout at each size change. The resize made in main before
    // the window is shown reaches this handler when it is shown, so the first layout needs no call
    // of its own.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        DockPanelManagerPrivate::get(manager)->updateLayoutGeometry(rect());
    }
};

// The limits are set on the label inside, while the wished size is stored in the panel's private
// data. The panel has no place in the layout until the caller gives it a parent.
DockWidgetPanel *makePanel(DockPanelManager *manager, const QString &caption, const QColor &colour, QSize hint,
                           QSize minimum = QSize(0, 0), QSize maximum = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
{
    auto *panel = new DockWidgetPanel(caption, manager);
    auto *label = new QLabel(QStringLiteral("%1\nwants %2 x %3").arg(caption).arg(hint.width()).arg(hint.height()));
    label->setAlignment(Qt::AlignCenter);
    // A label does not paint its background by default, so the colour put in the palette below
    // would not show without this.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setMinimumSize(minimum);
    label->setMaximumSize(maximum);
    panel->setWidget(label);
    DockPanelBasePrivate::get(panel)->m_dockingSize = hint;
    return panel;
}

// The cast relies on asking the engine for the Split type. Callers pass -1 for a side they give no
// length for, as with the width of the two rows.
DockSplitLayoutPanel *makeSplit(DockLayoutEngine *engine, bool horizontal, QSize hint)
{
    auto *split = static_cast<DockSplitLayoutPanel *>(engine->createLayoutPanel(DockLayoutPanel::Split));
    split->setHorizontal(horizontal);
    DockPanelBasePrivate::get(split)->m_dockingSize = hint;
    return split;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Host host;
    host.setWindowTitle(QStringLiteral("Nested split layouts"));
    DockPanelManager *manager = host.manager;
    DockLayoutEngine *engine = DockPanelManagerPrivate::get(manager)->dockLayoutEngine();
    DockSplitLayoutPanel *root = engine->rootSplitPanel();
    // Fetched before the column takes its place in the root, because the same panel is put back
    // later beside Toolbox.
    DockLayoutPanel *central = engine->centerPanel();

    auto *editor = new QPlainTextEdit;
    editor->setPlainText(QStringLiteral("The central widget.\n\nIt takes all the length that the panels around it leave."));
    manager->setCentralWidget(editor);

    // Holds the whole rebuild in one update, including the stretch where the central panel has
    // left the root and not yet joined the top row.
    manager->beginUpdate();
    // The middle column replaces the central panel, which moves into it.
    DockSplitLayoutPanel *column = makeSplit(engine, false, QSize(-1, -1));
    root->replacePanel(central, column);
    DockSplitLayoutPanel *top = makeSplit(engine, true, QSize(-1, 300));
    DockSplitLayoutPanel *bottom = makeSplit(engine, true, QSize(-1, 140));
    // Panels are attached in the order they appear in the layout, the top row before the bottom
    // one and Toolbox before the central panel.
    top->setParentPanel(column);
    bottom->setParentPanel(column);
    makePanel(manager, QStringLiteral("Toolbox"), QColor(0xcf, 0xe2, 0xf3), QSize(150, 300), QSize(120, 0))
        ->setParentPanel(top);
    central->setParentPanel(top);
    makePanel(manager, QStringLiteral("Output"), QColor(0xf4, 0xe3, 0xc1), QSize(300, 140), QSize(0, 80))
        ->setParentPanel(bottom);
    makePanel(manager, QStringLiteral("Find Results"), QColor(0xe3, 0xf1, 0xd4), QSize(200, 140), QSize(0, 80))
        ->setParentPanel(bottom);

    // Made just before Solution Explorer joins the root, which already holds the column; Solution
    // Explorer belongs ahead of that column and Properties after it.
    DockSplitLayoutPanelPrivate::get(root)->extraInsertParam(nullptr, false);
    makePanel(manager, QStringLiteral("Solution Explorer"), QColor(0xe8, 0xdc, 0xf0), QSize(200, 400))
        ->setParentPanel(root);
    makePanel(manager, QStringLiteral("Properties"), QColor(0xf6, 0xd5, 0xd5), QSize(220, 400), QSize(100, 0),
              QSize(260, QWIDGETSIZE_MAX))
        ->setParentPanel(root);
    manager->endUpdate();

    host.resize(960, 640);
    host.show();

    const QStringList arguments = app.arguments();
    const qsizetype grab = arguments.indexOf(QStringLiteral("--grab"));
    // Needs a file name after the option; a trailing --grab without one is ignored and the window
    // opens as usual.
    if (grab >= 0 && grab + 1 < arguments.size()) {
        // Lets the pending show, resize and layout events run first, since the event loop has not
        // started when the picture is taken.
        QApplication::processEvents();
        return host.grab().save(arguments.at(grab + 1)) ? 0 : 1;
    }
    return app.exec();
}
