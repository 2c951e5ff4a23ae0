// SPDX-License-Identifier: MIT
#ifndef KXSTYLERESOURCE_P_H
#define KXSTYLERESOURCE_P_H

#include <stylecomponent.h>
#include <styleobjectid.h>
#include <styleobjecttree.h>

#include <QtCore/qhash.h>
#include <QtCore/qmargins.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>
#include <QtGui/qpalette.h>
#include <QtGui/qtransform.h>

#include <memory>

class QWidget;
class KXStyleResource;

namespace kx
{
class StyleShape;
}

// Root of every per-widget clone: remembers the object it paints for and
// where it was painted last, so an animation tick repaints the right spot:
// the painter's translation and the transform that laid the component onto
// the widget (mirrored right to left, turned for a vertical part).
class StyleComponentRoot : public kx::StyleComponent
{
public:
    explicit StyleComponentRoot(kx::StyleObjectTree *tree);
    ~StyleComponentRoot() override;

    QObject *owner() const { return m_owner; }
    void setOwner(QObject *owner) { m_owner = owner; }
    QPointF paintTranslate() const { return m_paintTranslate; }
    void setPaintTranslate(const QPointF &translate) { m_paintTranslate = translate; }
    QTransform paintTransform() const { return m_paintTransform; }
    void setPaintTransform(const QTransform &transform) { m_paintTransform = transform; }

private:
    QObject *m_owner = nullptr;
    QPointF m_paintTranslate;
    QTransform m_paintTransform;
};

class StyleObjectTreeEx : public kx::StyleObjectTree
{
public:
    explicit StyleObjectTreeEx(KXStyleResource *resource);
    ~StyleObjectTreeEx() override;

    kx::StyleObject *createObject(const QUuid &uuid, const QUuid &classUuid, kx::StyleObjectID::Type type,
                                  kx::StyleObjectID parent, int index) override;
    bool animationUpdated(const kx::StyleObject *object) override;

private:
    KXStyleResource *m_resource;
};

// One loaded design document of the style: components looked up by
// candidate names, cloned per widget, and the theme as palette and font.
class KXStyleResource : public QObject
{
    Q_OBJECT
public:
    KXStyleResource();
    ~KXStyleResource() override;

    // Replaces the document; on failure the resource is empty and
    // errorString() says why.
    bool load(const QString &fileName);
    bool isLoaded() const { return m_tree != nullptr; }
    QString errorString() const { return m_errorString; }
    kx::StyleObjectTree *tree() const { return m_tree.get(); }

    bool setThemeName(const QString &name);
    QString themeName() const;

    kx::StyleObjectID getComponent(const QList<QString> &names) const;
    kx::StyleObjectID createComponent(const QObject *owner, const QList<QString> &names) const;
    void deleteResource(kx::StyleObjectID id);

    // Geometry of a component's named elements, in the component's own
    // units. Each answers its stated default for an id that is no component.
    kx::StyleShape *getObjectByName(kx::StyleObjectID id, const QString &name, bool recursive) const;
    // (0,0,-1,-1) unless the element exists and is visible.
    QRectF getElementRect(kx::StyleObjectID id, const QString &name) const;
    QRectF getElementsRect(kx::StyleObjectID id, const QList<QString> &names) const;
    void setElementRect(kx::StyleObjectID id, const QString &name, const QRectF &rect) const;
    QRectF getElementClickRect(kx::StyleObjectID id, const QString &name) const;
    QSizeF getSize(kx::StyleObjectID id) const;
    QSizeF sizeFromContents(kx::StyleObjectID id, const QSizeF &contents) const;
    QRectF getContentRect(kx::StyleObjectID id) const;
    QRectF getFocusRect(kx::StyleObjectID id) const { return getContentRect(id); }
    QRectF getIndicatorRect(kx::StyleObjectID id) const;
    QRectF getClickRect(kx::StyleObjectID id) const;
    QRectF getContentFrame(kx::StyleObjectID id) const;
    QMarginsF getContentFrameMargins(kx::StyleObjectID id) const;
    // The laid-out size of text in the component's "[:text]" element: (-1,-1)
    // without one, (0,0) when it or a container of it is hidden.
    QSizeF calcContentSize(kx::StyleObjectID id, const QFont &font, const QString &text, bool wordWrap) const;
    qreal getWindowFrameSize(kx::StyleObjectID id) const;
    // The element's fill colour (else its stroke's) with the element's
    // opacity; invalid when it paints nothing.
    QColor getColor(kx::StyleObjectID id, const QString &name) const;

    QPalette appPalette() const;
    QFont appFont() const;
    // The font of the named component's "[:text]" element.
    bool getFont(const QString &componentName, QFont &font) const;

    // The palette colour name rule: "Palette / Role / Group". Without a
    // group part (withGroup false) only "Palette / Role" parses.
    static bool parsePaletteColorName(const QString &name, QPalette::ColorRole *role, QPalette::ColorGroup *group,
                                      bool withGroup = true);

Q_SIGNALS:
    void repaintWidget(QWidget *widget, const QPointF &translate, const QRectF &rect);

private:
    friend class StyleObjectTreeEx;
    kx::StyleComponent *componentOf(kx::StyleObjectID id) const;

    std::unique_ptr<StyleObjectTreeEx> m_tree;
    mutable QHash<QString, kx::StyleObjectID> m_nameCache;
    QString m_errorString;
};

#endif // KXSTYLERESOURCE_P_H
