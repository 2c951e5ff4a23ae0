// SPDX-License-Identifier: MIT
#include "kxmetacontrol_p.h"

#include "kxstyleresource_p.h"

#include <stylecomponent.h>
#include <styleshape.h>

#include <QtCore/qmap.h>

// Carries one element's paint request onto its design component: it picks the component state
// whose name fits the widget state, then shows, hides and restyles the sub-elements. The state has
// to be final before addSubControl() is called, since that copies it. setId() attaches the
// component, and updateState() then drives setState() and setSubControl(), which both reach
// setActiveState() and the keyword match of getStateIndex(). The component is a raw pointer that
// is not deleted here; while it is null, updateState() does nothing.
KXMetaControl::KXMetaControl(int e, const QStyle::State &s)
    : element(e)
    , state(s)
{
}

// The position is the bit number in KXMetaControl::SubControl, so "[Close]" at index 3 belongs to
// 0x8. A new name goes at the end, together with its enum value and the bound of 35 in
// updateState().
static const char *const subControlNames[] = {
    "[Base]", "[Minimize]", "[Maximize]", "[Close]", "[Normal]", "[Shade]", "[Unshade]", "[Help]", "[Float]",
    "[MenuButton]", "[Up]", "[Down]", "[Left]", "[Right]", "[Groove]", "[Slider]", "[Default]", "[Text]", "[Icon]",
    "[More]", "[Filter]", "[Focus]", "[Background]", "[Grip]", "[Selection]", "[Alternative]", "[MenuArrow]",
    "[CheckIndicator]", "[SortIndicator]", "[Title]", "[Back]", "[DarkMode]", "[Settings]", "[Content]",
    "[TitleBar]"};

QString KXMetaControl::subControlToName(quint64 subControl)
{
    // Exactly one known bit matches: 0x400 gives "[Up]", while zero or a combination such as 0xC00
    // gives a null string.
    for (int bit = 0; bit < int(std::size(subControlNames)); ++bit) {
        if (subControl == (quint64(1) << bit))
            return QString::fromLatin1(subControlNames[bit]);
    }
    return QString();
}

void KXMetaControl::addSubControl(quint64 subControl, bool visible, QStyle::State subState)
{
    // Recorded even when hidden, because updateState() touches only the bits in subControls and
    // must be able to switch the element off.
    subControls |= subControl;
    if (!visible)
        return;
    visibleSubControls |= subControl;
    // An empty subState stands for the element's state at this moment; a later change of state
    // does not reach the stored copy.
    subControlStates.insert(subControl, subState == QStyle::State() ? state : subState);
}

static int stateNameKey(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("Default")))
        return 0;
    int key = 0;
    if (name.contains(QLatin1String("Selected")))
        key |= 0x2;
    // Tested before "Checked", which is a part of this keyword and would match it too.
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
    // A name without a known keyword gets -1, so the caller skips it instead of taking it for the
    // default state.
    return key == 0 ? -1 : key;
}

int KXMetaControl::getStateIndex(const QStringList &stateNames, QStyle::State state)
{
    QMap<int, int> keys;
    for (int i = 0; i < stateNames.size(); ++i) {
        const int key = stateNameKey(stateNames.at(i));
        // When two names yield the same key, the later index replaces the earlier one.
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
    // Disabled is the absence of State_Enabled, so an empty widget state asks for it as well.
    if (!(state & QStyle::State_Enabled))
        wanted |= 0x200;

    int used = 0;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        used |= it.key();
    // Bits that no state name uses would spoil the exact lookup. With only "Default" and "Hover",
    // hovered plus focused is 0x900 and becomes 0x800, which finds "Hover".
    wanted &= used | ~0x3FFF;

    // Gives up the highest bit first: hover, then pressed, disabled, focus. With "Default",
    // "Checked" and "Hover", a checked hovered element wants 0x804, finds no such key, drops 0x800
    // and shows "Checked".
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

void KXMetaControl::setId(kx::StyleObjectID id)
{
    m_component = kx::castDerivedTo<kx::StyleComponent>(id.object());
}

kx::StyleObjectID KXMetaControl::id() const
{
    return kx::StyleObjectID(m_component);
}

QString KXMetaControl::getName() const
{
    return m_component != nullptr ? m_component->name() : QString();
}

QRectF KXMetaControl::contentRect() const
{
    return m_component != nullptr ? m_component->contentRect() : QRectF();
}

void KXMetaControl::setPaintTranslate(const QPointF &translate) const
{
    // Only clones are roots; a template lies inside the Components container.
    if (m_component != nullptr && m_component->parent().isNull()) {
        // The cast is unchecked and relies on a component without a parent being a
        // StyleComponentRoot.
        auto *root = static_cast<StyleComponentRoot *>(m_component);
        root->setPaintTranslate(translate);
        root->setPaintTransform(transform);
    }
}

void KXMetaControl::setActiveState(kx::StyleComponent *component, QStyle::State s) const
{
    // Set before the index, so the switch of state already runs under this meta control's
    // animation flag.
    component->setAnimationEnabled(animated);
    component->setActiveStateIndex(getStateIndex(component, s));
    component->setUserProperty(int(s));
}

kx::StyleComponentState *KXMetaControl::setState(QStyle::State s) const
{
    if (m_component == nullptr)
        return nullptr;
    kx::StyleComponent *target = m_component;
    QString base = m_component->name();
    const int bracket = base.indexOf(QLatin1Char('['));
    // "Qt / PushButton[:flat]" becomes "Qt / PushButton"; a name that starts with the bracket
    // stays whole.
    if (bracket > 0)
        base.truncate(bracket);
    if (const kx::StyleComponentState *active = m_component->activeState()) {
        for (int i = 0; i < active->childCount(); ++i) {
            kx::StyleObject *child = active->getChild(i);
            if (child->name().compare(base, Qt::CaseInsensitive) != 0)
                continue;
            if (auto *nested = kx::castDerivedTo<kx::StyleComponent>(child)) {
                target = nested;
                break;
            }
        }
    }
    setActiveState(target, s);
    return target->activeState();
}

// All bits set, which keeps "leave the state alone" distinct from an empty state, itself a valid
// request.
static const QStyle::State noState = QStyle::State(-1);

void KXMetaControl::setSubControl(quint64 subControl, bool visible, QStyle::State s) const
{
    kx::StyleComponentState *active = m_component != nullptr ? m_component->activeState() : nullptr;
    if (active == nullptr)
        return;
    kx::StyleObject *part = active->findChild(subControlToName(subControl), Qt::CaseInsensitive, true);
    auto *shape = kx::castDerivedTo<kx::StyleShape>(part);
    if (shape == nullptr)
        return;
    shape->setVisible(visible);
    // Visibility is applied by now; a hidden element keeps its old state.
    if (!visible || s == noState)
        return;
    if (auto *inner = kx::castDerivedTo<kx::StyleComponent>(part)) {
        setActiveState(inner, s);
    } else if (auto *named = kx::castDerivedTo<kx::StyleComponent>(
                   part->findChild(part->name(), Qt::CaseInsensitive, true))) {
        setActiveState(named, s);
    }
}

void KXMetaControl::updateState(bool withStates) const
{
    if (m_component == nullptr)
        return;
    // Comes before the sub-elements, because setSubControl() searches the state that is active at
    // that time.
    if (withStates)
        setState(state);
    for (int bit = 0; bit < 35; ++bit) {
        const quint64 sub = quint64(1) << bit;
        if (subControls & sub)
            setSubControl(sub, isSubControlVisible(sub), withStates ? subControlState(sub) : noState);
    }
}
