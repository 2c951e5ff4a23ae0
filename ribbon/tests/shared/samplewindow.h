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
#include <ribbongrouppopup_p.h>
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
        return pageIndex == 0 ? QString::fromLatin1(name)
                              : QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(pageIndex + 1);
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

// How far a group has given way: its level, then how many of its controls
// have left for the overflow menu.
struct Reduction
{
    int level = 0;
    int overflowed = 0;
    bool operator<(const Reduction &other) const
    {
        return level != other.level ? level < other.level : overflowed < other.overflowed;
    }
};

inline Reduction reductionOf(RibbonGroup *group)
{
    Reduction r;
    r.level = RibbonGroupPrivate::get(group)->reductionSize();
    for (int i = 0; i < group->controlCount(); ++i) {
        if (group->controlByIndex(i)->currentSize() == RibbonControlSizeDefinition::GroupSimplifiedOverflow)
            ++r.overflowed;
    }
    return r;
}

// Everything the layout decided on the current page, as text to compare.
inline QString describe(RibbonPage *page)
{
    QStringList parts;
    for (RibbonGroup *group : page->groups()) {
        const Reduction r = reductionOf(group);
        QString text = QStringLiteral("%1[%2/%3 %4,%5 %6]")
                           .arg(group->title())
                           .arg(r.level)
                           .arg(r.overflowed)
                           .arg(group->x())
                           .arg(group->width())
                           .arg(group->isReduced() ? QStringLiteral("reduced") : QString());
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            text += QStringLiteral(" %1:%2").arg(control->currentSize()).arg(control->isVisible() ? 1 : 0);
            if (control->isVisible() && !group->isReduced())
                text += QStringLiteral("@%1,%2,%3").arg(control->x()).arg(control->y()).arg(control->width());
        }
        parts << text;
    }
    return parts.join(QLatin1String("; "));
}

// Geometry that must hold at any width: groups side by side without
// overlap, controls inside their group without overlap, and every shown
// control at least as wide as it asks to be, so no label is cut.
inline QString layoutFault(RibbonPage *page)
{
    QList<QRect> groups;
    for (RibbonGroup *group : page->groups()) {
        if (group->isHidden())
            continue;
        for (const QRect &other : std::as_const(groups)) {
            if (other.intersects(group->geometry()))
                return QStringLiteral("group %1 overlaps a neighbour").arg(group->title());
        }
        groups << group->geometry();
        // A reduced group's controls count while its popup is open.
        QWidget *container = group;
        if (group->isReduced()) {
            container = RibbonGroupPrivate::get(group)->m_groupPopup;
            if (!container || !container->isVisible())
                continue;
        }
        QList<QRect> controls;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (!control->isVisible() || control->parentWidget() != container)
                continue;
            const QRect rect = control->geometry();
            if (!container->rect().contains(rect))
                return QStringLiteral("a control of %1 sticks out of it").arg(group->title());
            for (const QRect &other : std::as_const(controls)) {
                if (other.intersects(rect))
                    return QStringLiteral("two controls of %1 overlap").arg(group->title());
            }
            controls << rect;
            const int wanted = RibbonControl::getBoundedSizeHint(control).width();
            if (rect.width() < wanted) {
                QString label = control->defaultAction() ? control->defaultAction()->text() : QString();
                return QStringLiteral("a control of %1 (%2) is %3 px wide of %4")
                    .arg(group->title(), label)
                    .arg(rect.width())
                    .arg(wanted);
            }
        }
    }
    return QString();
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
