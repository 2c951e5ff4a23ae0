// SPDX-License-Identifier: MIT
// The command mix of the ribbon benchmarks: a group holds two large
// buttons, five small ones and a combo box; the tool bar peer takes the same
// commands, the combo boxes as widgets.
#pragma once

#include <benchimage.h>

#include <ribbongroup.h>

#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qtoolbar.h>

namespace BenchRibbon
{
constexpr int ControlsPerGroup = 8;

inline QComboBox *makeCombo(int index)
{
    auto *combo = new QComboBox;
    for (int i = 0; i < 4; ++i)
        combo->addItem(QStringLiteral("Choice %1.%2").arg(index).arg(i));
    return combo;
}

enum class Kind
{
    Large,
    Small,
    Combo
};
constexpr Kind groupMix[ControlsPerGroup]
    = { Kind::Large, Kind::Small, Kind::Small, Kind::Small, Kind::Large, Kind::Small, Kind::Small, Kind::Combo };

// One group's commands, numbered on from `index`.
inline void fillGroup(RibbonGroup *group, int &index)
{
    for (Kind kind : groupMix) {
        const QString text = QStringLiteral("Command %1").arg(index);
        switch (kind) {
        case Kind::Large: group->addAction(BenchImage::swatchIcon(index), text, Qt::ToolButtonTextUnderIcon); break;
        case Kind::Small: group->addAction(BenchImage::swatchIcon(index), text, Qt::ToolButtonTextBesideIcon); break;
        case Kind::Combo: group->addWidget(makeCombo(index)); break;
        }
        ++index;
    }
}

// The same commands on a tool bar, closed by a separator.
inline void fillToolBarGroup(QToolBar *bar, int &index)
{
    for (Kind kind : groupMix) {
        const QString text = QStringLiteral("Command %1").arg(index);
        if (kind == Kind::Combo)
            bar->addWidget(makeCombo(index));
        else
            bar->addAction(BenchImage::swatchIcon(index), text);
        ++index;
    }
    bar->addSeparator();
}
} // namespace BenchRibbon
