// SPDX-License-Identifier: MIT
// A ribbon main window of four pages with four groups each, holding the mix of
// controls an application has: large and small buttons, a split button, a
// separator, icon-only buttons, hosted widgets and input controls. Header
// only, shared by the tests that drive a whole window.
#ifndef RIBBON_TESTS_SAMPLEWINDOW_H
#define RIBBON_TESTS_SAMPLEWINDOW_H

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonbuttoncontrol.h>
#include <ribboncontrols.h>
#include <ribbongroup.h>
#include <ribbongroup_p.h>
#include <ribboninputcontrols.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qfontcombobox.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qtextedit.h>

namespace sample
{
inline QIcon icon(int index)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((index * 47) % 360, 150, 210));
    return QIcon(pixmap);
}

// One page: Clipboard (a large split button and three small ones), Font (a
// font combo, a size spin box with its label, three icon-only buttons, a
// separator and a check box), Paragraph (small buttons and a line edit) and
// Editing (large buttons).
inline void fillPage(RibbonPage *page, int pageIndex)
{
    int n = pageIndex * 100;
    auto text = [pageIndex](const char *name) {
        return pageIndex == 0 ? QString::fromLatin1(name) : QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(pageIndex + 1);
    };

    RibbonGroup *clipboard = page->addGroup(icon(n++), text("Clipboard"));
    auto *pasteMenu = new QMenu(clipboard);
    pasteMenu->addAction(QStringLiteral("Paste Special"));
    clipboard->addAction(icon(n++), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, pasteMenu);
    clipboard->addAction(icon(n++), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(n++), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(n++), QStringLiteral("Format Painter"), Qt::ToolButtonTextBesideIcon);

    RibbonGroup *font = page->addGroup(icon(n++), text("Font"));
    font->addWidget(new QFontComboBox);
    auto *size = new QSpinBox;
    size->setRange(6, 96);
    size->setValue(11);
    font->addWidget(icon(n++), QStringLiteral("Size"), size);
    font->addAction(icon(n++), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    font->addAction(icon(n++), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    font->addAction(icon(n++), QStringLiteral("Underline"), Qt::ToolButtonIconOnly);
    font->addSeparator();
    font->addControl(new RibbonCheckBoxControl(QStringLiteral("Superscript")));

    RibbonGroup *paragraph = page->addGroup(icon(n++), text("Paragraph"));
    paragraph->addAction(icon(n++), QStringLiteral("Align Left"), Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(n++), QStringLiteral("Center"), Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(n++), QStringLiteral("Align Right"), Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(n++), QStringLiteral("Bullets"), Qt::ToolButtonTextBesideIcon);
    paragraph->addControl(new RibbonLineEditControl);

    RibbonGroup *editing = page->addGroup(icon(n++), text("Editing"));
    editing->addAction(icon(n++), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);
    editing->addAction(icon(n++), QStringLiteral("Replace"), Qt::ToolButtonTextUnderIcon);
    editing->addAction(icon(n++), QStringLiteral("Select All"), Qt::ToolButtonTextBesideIcon);
}

inline const char *const pageTitles[] = { "Home", "Insert", "Layout", "Review" };

// The window with its ribbon filled and a text document as central widget.
struct Window
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    QTextEdit *document = nullptr;

    Window()
    {
        bar = window.ribbonBar();
        for (int p = 0; p < 4; ++p)
            fillPage(bar->addPage(QString::fromLatin1(pageTitles[p])), p);
        document = new QTextEdit;
        window.setCentralWidget(document);
    }
    RibbonPage *page(int index) const { return bar->page(index); }
    RibbonGroup *group(int page, int index) const { return bar->page(page)->group(index); }
};
} // namespace sample

#endif // RIBBON_TESTS_SAMPLEWINDOW_H
