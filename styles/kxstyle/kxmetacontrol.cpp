// SPDX-License-Identifier: MIT
#include "kxmetacontrol.h"

#include <stylecomponent.h>

#include <QtCore/qmap.h>

KXMetaControl::KXMetaControl(int e, const QStyle::State &s)
    : element(e)
    , state(s)
{
}

static const char *const subControlNames[] = {
    "[Base]", "[Minimize]", "[Maximize]", "[Close]", "[Normal]", "[Shade]", "[Unshade]", "[Help]", "[Float]",
    "[MenuButton]", "[Up]", "[Down]", "[Left]", "[Right]", "[Groove]", "[Slider]", "[Default]", "[Text]", "[Icon]",
    "[More]", "[Filter]", "[Focus]", "[Background]", "[Grip]", "[Selection]", "[Alternative]", "[MenuArrow]",
    "[CheckIndicator]", "[SortIndicator]", "[Title]", "[Back]", "[DarkMode]", "[Settings]", "[Content]",
    "[TitleBar]"};

QString KXMetaControl::subControlToName(quint64 subControl)
{
    for (int bit = 0; bit < int(std::size(subControlNames)); ++bit) {
        if (subControl == (quint64(1) << bit))
            return QString::fromLatin1(subControlNames[bit]);
    }
    return QString();
}

void KXMetaControl::addSubControl(quint64 subControl, bool visible, QStyle::State subState)
{
    subControls |= subControl;
    if (!visible)
        return;
    visibleSubControls |= subControl;
    subControlStates.insert(subControl, subState == QStyle::State() ? state : subState);
}

static int stateNameKey(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("Default")))
        return 0;
    int key = 0;
    if (name.contains(QLatin1String("Selected")))
        key |= 0x2;
    if (name.contains(QLatin1String("PartiallyChecked")))
        key |= 0x8;
    else if (name.contains(QLatin1String("Checked")))
        key |= 0x4;
    if (name.contains(QLatin1String("UpArrow")))
        key |= 0x10;
    else if (name.contains(QLatin1String("DownArrow")))
        key |= 0x20;
    if (name.contains(QLatin1String("Collapsed")))
        key |= 0x40;
    else if (name.contains(QLatin1String("Expanded")))
        key |= 0x80;
    if (name.contains(QLatin1String("Focused")))
        key |= 0x100;
    if (name.contains(QLatin1String("Disabled")))
        key |= 0x200;
    if (name.contains(QLatin1String("Pressed")))
        key |= 0x400;
    if (name.contains(QLatin1String("Hover")))
        key |= 0x800;
    return key == 0 ? -1 : key;
}

int KXMetaControl::getStateIndex(const QStringList &stateNames, QStyle::State state)
{
    QMap<int, int> keys;
    for (int i = 0; i < stateNames.size(); ++i) {
        const int key = stateNameKey(stateNames.at(i));
        if (key >= 0)
            keys.insert(key, i);
    }
    int wanted = 0;
    if (state & QStyle::State_On)
        wanted |= 0x4;
    else if (state & QStyle::State_NoChange)
        wanted |= 0x8;
    if (state & QStyle::State_Item) {
        if ((state & QStyle::State_Open) && (state & QStyle::State_Children))
            wanted |= 0x80;
        else if (state & QStyle::State_Children)
            wanted |= 0x40;
    }
    if (state & QStyle::State_Selected)
        wanted |= 0x2;
    if (state & QStyle::State_UpArrow)
        wanted |= 0x10;
    else if (state & QStyle::State_DownArrow)
        wanted |= 0x20;
    if (state & QStyle::State_HasFocus)
        wanted |= 0x100;
    if (state & QStyle::State_MouseOver)
        wanted |= 0x800;
    if (state & QStyle::State_Sunken)
        wanted |= 0x400;
    if (!(state & QStyle::State_Enabled))
        wanted |= 0x200;

    int used = 0;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        used |= it.key();
    wanted &= used | ~0x3FFF;

    for (int bit = 0x1000; bit >= 0x1; bit >>= 1) {
        if (!(wanted & bit))
            continue;
        const auto it = keys.constFind(wanted);
        if (it != keys.constEnd())
            return *it;
        wanted &= ~bit;
    }
    return keys.value(0, 0);
}

int KXMetaControl::getStateIndex(const kx::StyleComponent *component, QStyle::State state)
{
    if (component == nullptr)
        return 0;
    QStringList names;
    for (int i = 0; i < component->getStateCount(); ++i)
        names.append(component->getStateName(i));
    return getStateIndex(names, state);
}
