// SPDX-License-Identifier: MIT
#ifndef KXSTYLE_P_H
#define KXSTYLE_P_H

#include "kxelements.h"
#include "kxmetacontrol.h"
#include "kxstyle.h"
#include "kxstyleresource.h"

#include <commonstyle_p.h>

#include <memory>

class KXStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    struct PaintData
    {
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> primitiveClones;
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> controlClones;
        QHash<KXMetaControl::PaintKey, kx::StyleObjectID> complexControlClones;
    };

    KXStylePrivate();
    ~KXStylePrivate() override;

    KXStyleResource *resource() const { return m_resource.get(); }
    // Clones of an object: made on first paint, freed with the object.
    PaintData &findPaintData(const QObject *object) const;
    void clear(const QObject *object);
    void clearAll();
    int paintDataCount() const { return int(m_paintData.size()); }

    // The meta control of a control element with its widget's clone, or
    // without component when the document has none for it.
    kx::StyleComponent *cloneFor(KXElements::ElementKind kind, const KXMetaControl &control,
                                 const QObject *object) const;
    bool paintControl(KXElements::ElementKind kind, const KXMetaControl &control, const QStyleOption *opt,
                      QPainter *painter, const QWidget *widget) const;

    // Applies the meta control's state and sub-controls to a clone.
    static void setActiveState(kx::StyleComponent *component, const KXMetaControl &control, QStyle::State state);
    static void applyState(kx::StyleComponent *component, const KXMetaControl &control);

    bool isZarvelStyle() const override { return true; }
    bool paintAnimation(TypePaint, int, const QStyleOption *, QPainter *, const QWidget *) const override
    {
        return false;
    }
    bool drawPushButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;

public Q_SLOTS:
    void repaintWidget(QWidget *widget, const QPointF &translate, const QRectF &rect);

private:
    void objectDestroyed(QObject *object);

    std::unique_ptr<KXStyleResource> m_resource;
    mutable QHash<const QObject *, PaintData> m_paintData;
};

// The meta controls of the elements the style paints from the document.
namespace KXRules
{
KXMetaControl pushButton(const QStyleOption *opt, const QObject *object);
KXMetaControl checkBox(int element, const QStyleOption *opt);
} // namespace KXRules

#endif // KXSTYLE_P_H
