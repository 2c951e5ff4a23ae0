// SPDX-License-Identifier: MIT
#ifndef KXMETACONTROL_P_H
#define KXMETACONTROL_P_H

#include <styleobjectid.h>

#include <QtCore/qhash.h>
#include <QtCore/qrect.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qtransform.h>
#include <QtWidgets/qstyle.h>

namespace kx
{
class StyleComponent;
class StyleComponentState;
}

// What one style call paints: the element, the codes that pick its
// component's name, and the widget state to show.
class KXMetaControl
{
public:
    enum SubControl : quint64
    {
        Base = 0x1, Minimize = 0x2, Maximize = 0x4, Close = 0x8, Normal = 0x10, Shade = 0x20, Unshade = 0x40,
        Help = 0x80, Float = 0x100, MenuButton = 0x200, Up = 0x400, Down = 0x800, Left = 0x1000, Right = 0x2000,
        Groove = 0x4000, Slider = 0x8000, Default = 0x10000, Text = 0x20000, Icon = 0x40000, More = 0x80000,
        Filter = 0x100000, Focus = 0x200000, Background = 0x400000, Grip = 0x800000, Selection = 0x1000000,
        Alternative = 0x2000000, MenuArrow = 0x4000000, CheckIndicator = 0x8000000, SortIndicator = 0x10000000,
        Title = 0x20000000, Back = 0x40000000, DarkMode = 0x80000000ull, Settings = 0x100000000ull,
        Content = 0x200000000ull, TitleBar = 0x400000000ull
    };

    struct PaintKey
    {
        int element = 0;
        int instance = -1;
        int variant = 0;
        int feature = 0;
        quint64 subControls = 0;
        bool operator==(const PaintKey &o) const
        {
            return element == o.element && instance == o.instance && variant == o.variant && feature == o.feature
                   && subControls == o.subControls;
        }
    };

    KXMetaControl(int element, const QStyle::State &state);

    int element;
    int instance = -1;
    QStyle::State state;
    bool animated = false;
    int rotation = 0;
    QTransform transform;
    int variant = 0;
    int feature = 0;
    quint64 subControls = 0;
    quint64 visibleSubControls = 0;
    QHash<quint64, QStyle::State> subControlStates;
    // Whether the element's rule read no more of the object than its class;
    // cleared by the rules that look at its state, parent or children.
    bool byClass = true;

    PaintKey key() const { return {element, instance, variant, feature, subControls}; }

    // The widget's clone of the component (or a template); null when the
    // document has none for the element.
    void setId(kx::StyleObjectID id);
    bool isValid() const { return m_component != nullptr; }
    bool isNull() const { return m_component == nullptr; }
    kx::StyleObjectID id() const;
    kx::StyleComponent *component() const { return m_component; }
    QString getName() const;
    QRectF contentRect() const;
    // Where the clone was painted last, in design units, with the meta
    // control's transform: an animation tick repaints that spot.
    void setPaintTranslate(const QPointF &translate) const;

    // The component state that shows state, on the component or on the
    // nested component of the same base name ("Qt / PushButton" inside
    // "Qt / PushButton[:flat]").
    kx::StyleComponentState *setState(QStyle::State state) const;
    // Shows or hides the named sub-element; puts it (or the component of
    // its name inside it) into state, unless state is -1.
    void setSubControl(quint64 subControl, bool visible, QStyle::State state) const;
    // With true the clone's own state follows the widget too; otherwise
    // only the sub-elements' visibility is applied.
    void updateState(bool withStates) const;
    void setActiveState(kx::StyleComponent *component, QStyle::State state) const;

    static QString subControlToName(quint64 subControl);
    void addSubControl(quint64 subControl, bool visible, QStyle::State subState = {});
    bool isSubControlVisible(quint64 subControl) const { return (visibleSubControls & subControl) != 0; }
    QStyle::State subControlState(quint64 subControl) const { return subControlStates.value(subControl); }

    // The component state that shows a widget state: states are matched by
    // keywords in their names. stateNames are the component's states in order.
    static int getStateIndex(const QStringList &stateNames, QStyle::State state);
    static int getStateIndex(const kx::StyleComponent *component, QStyle::State state);

private:
    kx::StyleComponent *m_component = nullptr;
};

inline size_t qHash(const KXMetaControl::PaintKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.element, key.instance, key.variant, key.feature, key.subControls);
}

#endif // KXMETACONTROL_P_H
