// SPDX-License-Identifier: MIT
#ifndef STYLETEXT_H
#define STYLETEXT_H

#include "styleshapefill.h"
#include "styleshapeobject.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace kx
{

// Which dimensions of a text follow the text; -1 is open and measured.
struct StyleTextFrame
{
    enum Type : quint8
    {
        AutoWidth = 0,
        AutoHeight = 1,
        Area = 2
    };
    // A default frame is an Area with both sizes still open. They are filled from the content
    // rectangle only when frameNormalized runs, as it does within setFrame.
    Type type = Area;
    double width = -1.0;
    double height = -1.0;

    bool operator==(const StyleTextFrame &o) const
    {
        // Exact comparison of doubles, which suits the -1 marker; sizes that differ by a rounding
        // error count as a change.
        return type == o.type && width == o.width && height == o.height;
    }
    bool operator!=(const StyleTextFrame &o) const { return !(*this == o); }
};

// Paragraph attributes; the alignment flags are Qt's.
struct StyleTextAttributes
{
    enum AlignFlag : quint32
    {
        Left = 0x01,
        Right = 0x02,
        HCenter = 0x04,
        Justify = 0x08,
        Absolute = 0x10,
        Top = 0x20,
        Bottom = 0x40,
        VCenter = 0x80
    };
    Q_DECLARE_FLAGS(Alignment, AlignFlag)

    double lineHeight = -1.0;
    // The flag operators are declared only at the end of the header, so this combines plain
    // integers and needs the explicit conversion. The result, 0x04 | 0x80 = 0x84, equals
    // Qt::AlignCenter.
    Alignment alignment = Alignment(HCenter | VCenter);
    double afterSpacing = -1.0;

    bool operator==(const StyleTextAttributes &o) const
    {
        return lineHeight == o.lineHeight && alignment == o.alignment && afterSpacing == o.afterSpacing;
    }
    bool operator!=(const StyleTextAttributes &o) const { return !(*this == o); }
};

// A run of the text with its own font, fill and stroke; default values stand
// for the text's own.
struct StyleTextBlock
{
    StyleShapeFont font;
    StyleShapeFill fill;
    StyleShapeStroke stroke;
    // Position and length count QChar units, as makeFormatBlocks takes the length from
    // QString::size(). Nothing here checks that a run stays inside the text.
    qint32 position = 0;
    qint32 length = 0;

    bool operator==(const StyleTextBlock &o) const
    {
        return font == o.font && fill == o.fill && stroke == o.stroke && position == o.position
            && length == o.length;
    }
    bool operator!=(const StyleTextBlock &o) const { return !(*this == o); }
};

// A text shape. It stores and reports; its paint cache measures and draws.
class StyleText : public StyleShapeObject
{
public:
    explicit StyleText(StyleObjectTree *tree);
    ~StyleText() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    // Returns the content rectangle and writes the one grown by the stroke to its argument.
    QRectF calcContentRect(QRectF &boundingRect) const override;
    bool hasResourceLinked() const override;
    void clearResourceLinked(const QUuid &uuid) override;
    QList<QUuid> resourceLinks() const override;
    QSizeF contentSizeHint(const QSizeF &size) const override;
    bool hasHeightForWidth() const override;

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // A live reference: setText empties this list, so copy it before changing the text if the runs
    // are still needed.
    const QList<StyleTextBlock> &formatBlocks() const { return m_runs; }
    // Reports nothing: the runs follow the text.
    void setFormatBlocks(const QList<StyleTextBlock> &blocks);
    // Ensures there is at least one run; existing runs are left alone.
    void makeFormatBlocks();
    const StyleShapeFont &font() const { return m_font; }
    void setFont(const StyleShapeFont &font);
    const StyleTextAttributes &attributes() const { return m_attributes; }
    void setAttributes(const StyleTextAttributes &attributes);
    const StyleTextFrame &getFrame() const { return m_frame; }
    void setFrame(const StyleTextFrame &frame);
    // Discards the current sizes, unless the type is already the given one.
    void setFrameType(StyleTextFrame::Type type);
    // Changes the stored frame without reporting it; setFrame calls it between changing and
    // changed.
    void frameNormalized();
    // Drops only the cached document and its clip and alignment, not the stored text or runs.
    void clearPaintInfo();

private:
    // Empty until setFormatBlocks or makeFormatBlocks fills it, and emptied again when the text
    // changes.
    QList<StyleTextBlock> m_runs;
    StyleTextFrame m_frame;
    QString m_text;
    StyleShapeFont m_font;
    StyleTextAttributes m_attributes;
};

} // namespace kx

// Stands outside the namespace, hence the qualified name, and lets two AlignFlag values combine
// into an Alignment without a conversion.
Q_DECLARE_OPERATORS_FOR_FLAGS(kx::StyleTextAttributes::Alignment)

#endif
