// SPDX-License-Identifier: MIT
#include "kxstyle.h"
#include "kxstyle_p.h"

#include <stylecomponent.h>
#include <styleobjectpainter.h>
#include <styleshape.h>
#include <zarveldpi.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

using namespace kx;

namespace
{

// An element of a component's active state by name, looked for through
// containers and nested components' active states.
StyleObject *findElement(const StyleObject *container, const QString &name)
{
    if (container == nullptr)
        return nullptr;
    for (int i = 0; i < container->childCount(); ++i) {
        StyleObject *child = container->getChild(i);
        if (child->name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        const StyleObject *inner = child;
        if (auto *component = castDerivedTo<StyleComponent>(child))
            inner = component->activeState();
        if (StyleObject *found = findElement(inner, name))
            return found;
    }
    return nullptr;
}

} // namespace

namespace KXRules
{

static void focusRule(KXMetaControl &control)
{
    const bool visible
        = (control.state & QStyle::State_HasFocus) && (control.state & QStyle::State_KeyboardFocusChange);
    control.addSubControl(KXMetaControl::Focus, visible);
}

KXMetaControl pushButton(const QStyleOption *opt, const QObject *object)
{
    KXMetaControl control(QStyle::CE_PushButton, opt != nullptr ? opt->state : QStyle::State());
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
    if (button == nullptr)
        return control;
    control.animated = true;
    if (button->features & QStyleOptionButton::CommandLinkButton)
        control.variant = 15;
    if (button->features & QStyleOptionButton::DefaultButton)
        control.feature = 2;
    else if (button->features & QStyleOptionButton::Flat)
        control.feature = 4;
    focusRule(control);
    control.addSubControl(KXMetaControl::Icon, !button->icon.isNull());
    control.addSubControl(KXMetaControl::MenuArrow, (button->features & QStyleOptionButton::HasMenu) != 0);
    const auto *abstractButton = qobject_cast<const QAbstractButton *>(object);
    control.addSubControl(KXMetaControl::CheckIndicator, abstractButton != nullptr && abstractButton->isCheckable());
    return control;
}

KXMetaControl checkBox(int element, const QStyleOption *opt)
{
    KXMetaControl control(element, opt != nullptr ? opt->state : QStyle::State());
    control.animated = true;
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
        control.addSubControl(KXMetaControl::CheckIndicator, true);
        control.addSubControl(KXMetaControl::Content, !button->text.isEmpty());
        focusRule(control);
    }
    return control;
}

} // namespace KXRules

KXStylePrivate::KXStylePrivate()
    : m_resource(std::make_unique<KXStyleResource>())
{
    connect(m_resource.get(), &KXStyleResource::repaintWidget, this, &KXStylePrivate::repaintWidget);
}

KXStylePrivate::~KXStylePrivate()
{
    // The clones die with the tree; only the destroyed() links need cutting.
    for (auto it = m_paintData.keyBegin(); it != m_paintData.keyEnd(); ++it)
        disconnect(*it, &QObject::destroyed, this, nullptr);
}

KXStylePrivate::PaintData &KXStylePrivate::findPaintData(const QObject *object) const
{
    auto it = m_paintData.find(object);
    if (it == m_paintData.end()) {
        it = m_paintData.insert(object, PaintData());
        connect(object, &QObject::destroyed, this, &KXStylePrivate::objectDestroyed);
    }
    return *it;
}

void KXStylePrivate::objectDestroyed(QObject *object)
{
    // Only the key is used: the object is half destroyed already.
    const auto it = m_paintData.find(object);
    if (it == m_paintData.end())
        return;
    const PaintData data = *it;
    m_paintData.erase(it);
    for (const auto *cache : {&data.primitiveClones, &data.controlClones, &data.complexControlClones}) {
        for (const StyleObjectID id : *cache)
            m_resource->deleteResource(id);
    }
}

void KXStylePrivate::clear(const QObject *object)
{
    if (!m_paintData.contains(object))
        return;
    disconnect(object, &QObject::destroyed, this, nullptr);
    objectDestroyed(const_cast<QObject *>(object));
}

void KXStylePrivate::clearAll()
{
    while (!m_paintData.isEmpty())
        clear(m_paintData.constBegin().key());
}

StyleComponent *KXStylePrivate::cloneFor(KXElements::ElementKind kind, const KXMetaControl &control,
                                         const QObject *object) const
{
    if (!m_resource->isLoaded() || object == nullptr)
        return nullptr;
    PaintData &data = findPaintData(object);
    auto &cache = kind == KXElements::Primitive ? data.primitiveClones
                  : kind == KXElements::Control ? data.controlClones
                                                : data.complexControlClones;
    const KXMetaControl::PaintKey key = control.key();
    auto it = cache.find(key);
    // A miss is stored too, so the document is not searched again for it.
    if (it == cache.end())
        it = cache.insert(key, m_resource->createComponent(object, KXElements::candidateNames(kind, control)));
    return it->isNull() ? nullptr : castDerivedTo<StyleComponent>(it->object());
}

void KXStylePrivate::setActiveState(StyleComponent *component, const KXMetaControl &control, QStyle::State state)
{
    component->setAnimationEnabled(control.animated);
    component->setActiveStateIndex(KXMetaControl::getStateIndex(component, state));
    component->setUserProperty(int(state));
}

void KXStylePrivate::applyState(StyleComponent *component, const KXMetaControl &control)
{
    // "Qt / PushButton[:flat]" may wrap a plain "Qt / PushButton": the state
    // goes to the inner one.
    StyleComponent *target = component;
    QString base = component->name();
    const int bracket = base.indexOf(QLatin1Char('['));
    if (bracket > 0)
        base.truncate(bracket);
    if (const StyleComponentState *active = component->activeState()) {
        for (int i = 0; i < active->childCount(); ++i) {
            StyleObject *child = active->getChild(i);
            if (child->name().compare(base, Qt::CaseInsensitive) == 0) {
                if (auto *nested = castDerivedTo<StyleComponent>(child)) {
                    target = nested;
                    break;
                }
            }
        }
    }
    setActiveState(target, control, control.state);

    for (int bit = 0; bit < 35; ++bit) {
        const quint64 sub = quint64(1) << bit;
        if (!(control.subControls & sub))
            continue;
        StyleObject *element = findElement(component->activeState(), KXMetaControl::subControlToName(sub));
        auto *shape = castDerivedTo<StyleShape>(element);
        if (shape == nullptr)
            continue;
        const bool visible = control.isSubControlVisible(sub);
        shape->setVisible(visible);
        if (!visible)
            continue;
        if (auto *inner = castDerivedTo<StyleComponent>(element))
            setActiveState(inner, control, control.subControlState(sub));
        else if (auto *named = castDerivedTo<StyleComponent>(findElement(element, element->name())))
            setActiveState(named, control, control.subControlState(sub));
    }
}

bool KXStylePrivate::paintControl(KXElements::ElementKind kind, const KXMetaControl &control,
                                  const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    const QObject *object = opt != nullptr && opt->styleObject != nullptr ? opt->styleObject
                                                                          : static_cast<const QObject *>(widget);
    StyleComponent *clone = cloneFor(kind, control, object);
    if (clone == nullptr || opt == nullptr)
        return false;
    const qreal scale = zvl_getDPI(widget) / 96.0;
    const QRectF rect(QPointF(0, 0), QSizeF(opt->rect.size()) / scale);
    if (widget != nullptr && widget->property("_zvl_no_animation").toBool()) {
        KXMetaControl still = control;
        still.animated = false;
        applyState(clone, still);
    } else {
        applyState(clone, control);
    }
    clone->updateContentRect(rect, ContentFromCanonical);
    static_cast<StyleComponentRoot *>(clone)->setPaintTranslate(QPointF(opt->rect.topLeft()) / scale);
    painter->save();
    painter->translate(opt->rect.topLeft());
    painter->scale(scale, scale);
    StyleObjectPainter(m_resource->tree()).paint(painter, clone, QRegion(rect.toAlignedRect()));
    painter->restore();
    return true;
}

void KXStylePrivate::repaintWidget(QWidget *widget, const QPointF &translate, const QRectF &rect)
{
    const qreal scale = zvl_getDPI(widget) / 96.0;
    const QRectF device(translate * scale + rect.topLeft() * scale, rect.size() * scale);
    widget->update(device.toAlignedRect().adjusted(-1, -1, 1, 1));
}

bool KXStylePrivate::drawPushButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    const QObject *object = opt != nullptr && opt->styleObject != nullptr ? opt->styleObject
                                                                          : static_cast<const QObject *>(widget);
    if (paintControl(KXElements::Control, KXRules::pushButton(opt, object), opt, painter, widget))
        return true;
    return CommonStylePrivate::drawPushButton(opt, painter, widget);
}

bool KXStylePrivate::drawCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (paintControl(KXElements::Control, KXRules::checkBox(QStyle::CE_CheckBox, opt), opt, painter, widget))
        return true;
    return CommonStylePrivate::drawCheckBox(opt, painter, widget);
}

KXStyle::KXStyle(KXStylePrivate &d)
    : CommonStyle(d)
{
}

KXStyle::~KXStyle() = default;

KXStylePrivate *KXStyle::kxd() const
{
    return static_cast<KXStylePrivate *>(zvl_d_CommonStyle.get());
}

bool KXStyle::loadDesign(const QString &fileName)
{
    // Clones belong to the tree being replaced.
    kxd()->clearAll();
    return kxd()->resource()->load(fileName);
}

QString KXStyle::errorString() const
{
    return kxd()->resource()->errorString();
}

void KXStyle::setThemeName(const QString &name, bool force)
{
    if (kxd()->resource()->setThemeName(name) || force)
        reset();
}

QString KXStyle::themeName() const
{
    return kxd()->resource()->themeName();
}
