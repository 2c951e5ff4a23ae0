// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTLINK_H
#define STYLEOBJECTLINK_H

#include "styleshapecontainer.h"

namespace kx
{

// Shows another shape of the document, named by uuid, at its own place. The
// source found for the uuid is kept until the uuid changes or the tree
// deletes the source; a link never owns it.
class StyleObjectLink : public StyleShapeContainer
{
public:
    explicit StyleObjectLink(StyleObjectTree *tree);
    ~StyleObjectLink() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    void finalize() override;

    const QUuid &sourceUuid() const { return m_sourceUuid; }
    // Forgets the source found before; reports nothing.
    void setSourceUuid(const QUuid &uuid);
    // Finds the source once and then keeps it: true while the link has one.
    bool resolve();
    StyleShape *source() const;

private:
    friend class StyleObjectTree;
    // The tree is deleting the source.
    void sourceDeleted();
    void forgetSource();

    QUuid m_sourceUuid;
    StyleObjectID m_source;
    // Set while a resize is passed on to the source, which may hold this
    // link somewhere below it.
    bool m_forwarding = false;
};

} // namespace kx

#endif
