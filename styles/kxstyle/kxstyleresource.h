// SPDX-License-Identifier: MIT
#ifndef KXSTYLERESOURCE_H
#define KXSTYLERESOURCE_H

#include <stylecomponent.h>
#include <styleobjectid.h>
#include <styleobjecttree.h>

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>
#include <QtGui/qpalette.h>

#include <memory>

class QWidget;
class KXStyleResource;

// Root of every per-widget clone: remembers the object it paints for and
// where it was painted last, so an animation tick repaints the right spot.
class StyleComponentRoot : public kx::StyleComponent
{
public:
    explicit StyleComponentRoot(kx::StyleObjectTree *tree);
    ~StyleComponentRoot() override;

    QObject *owner() const { return m_owner; }
    void setOwner(QObject *owner) { m_owner = owner; }
    QPointF paintTranslate() const { return m_paintTranslate; }
    void setPaintTranslate(const QPointF &translate) { m_paintTranslate = translate; }

private:
    QObject *m_owner = nullptr;
    QPointF m_paintTranslate;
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

    QPalette appPalette() const;
    QFont appFont() const;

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

#endif // KXSTYLERESOURCE_H
