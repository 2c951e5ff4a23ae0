// SPDX-License-Identifier: MIT
#include "styletext.h"

#include "styleobjecttheme.h"
#include "styleobjecttree.h"
#include "styletextpaintinfo.h"

namespace kx
{

// Stores a text, its font, paragraph attributes, frame and format runs, and reports changes to
// them. Most setters return early on an equal value, then wrap the write between changing and
// changed. Measuring is left to StyleTextPaintInfo, whose cached document is cleared when the
// text, font or runs are set. The frame type decides which dimensions are stored and which stay
// open at -1. Theme links come from both the inherited appearance and the font, so the link
// methods combine the two.
StyleText::StyleText(StyleObjectTree *tree)
    : StyleShapeObject(tree, StyleObjectID::TextType)
{ }

StyleText::~StyleText() = default;

void StyleText::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    // Gives null when the source is not a text; the base call has already run by then.
    const StyleText *other = castDerivedTo<StyleText>(source);
    if (other == nullptr || other == this)
        return;
    // The text's own members are copied whatever the properties argument holds. The frame is taken
    // as it stands, without being normalized again.
    m_text = other->m_text;
    m_font = other->m_font;
    m_attributes = other->m_attributes;
    m_frame = other->m_frame;
    m_runs = other->m_runs;
}

bool StyleText::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const StyleText *o = castDerivedTo<StyleText>(other);
    return o != nullptr && m_text == o->m_text && m_font == o->m_font && m_attributes == o->m_attributes
        && m_frame == o->m_frame && m_runs == o->m_runs;
}

void StyleText::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Lives until the function returns, so its scope spans the whole change, including the changed
    // call.
    AutoLayoutContentUpdater updater(this);
    changing(NoProperty);
    m_text = text;
    // Runs hold positions in the old text, so they are dropped with it. This also clears the
    // cached document.
    setFormatBlocks({});
    changed(NoProperty, true);
}

void StyleText::setFormatBlocks(const QList<StyleTextBlock> &blocks)
{
    // There is no equality check, so setting the same runs again still clears the cache.
    m_runs = blocks;
    clearPaintInfo();
}

void StyleText::makeFormatBlocks()
{
    if (!m_runs.isEmpty())
        return;
    // One default run over the whole text: "Hello" gives position 0 and length 5. Lengths count
    // QChar units, so a character outside the basic plane counts as 2. An empty text still gets
    // one run, of length 0.
    StyleTextBlock run;
    run.length = qint32(m_text.size());
    setFormatBlocks({ run });
}

void StyleText::setFont(const StyleShapeFont &font)
{
    if (font == m_font)
        return;
    changing(NoProperty);
    m_font = font;
    clearPaintInfo();
    changed(NoProperty, true);
    // Comes after the font is stored, so the theme is given a shape that already holds the new
    // font.
    if (tree() != nullptr && tree()->getTheme() != nullptr)
        tree()->getTheme()->ensureLink(this);
}

void StyleText::setAttributes(const StyleTextAttributes &attributes)
{
    if (attributes == m_attributes)
        return;
    changing(NoProperty);
    m_attributes = attributes;
    changed(NoProperty, true);
}

void StyleText::setFrame(const StyleTextFrame &frame)
{
    if (frame == m_frame)
        return;
    AutoLayoutContentUpdater updater(this);
    changing(TextFrameProperty);
    m_frame = frame;
    // Has to follow the assignment, as it corrects m_frame itself, and precede changed, so that
    // listeners see the final sizes.
    frameNormalized();
    changed(TextFrameProperty, true);
}

void StyleText::setFrameType(StyleTextFrame::Type type)
{
    if (type == m_frame.type)
        return;
    // Both sizes start open. Turning to Area then takes them from the content rectangle: a content
    // of 120 by 30 gives an Area of 120 by 30.
    setFrame(StyleTextFrame{ type, -1.0, -1.0 });
}

void StyleText::frameNormalized()
{
    // Only the open dimension is forced: AutoWidth with 50 by 20 becomes -1 by 20.
    switch (m_frame.type) {
    case StyleTextFrame::AutoWidth: m_frame.width = -1.0; break;
    case StyleTextFrame::AutoHeight: m_frame.height = -1.0; break;
    case StyleTextFrame::Area:
        // An area keeps the size the text measured when it became one.
        if (m_frame.width < 0.0)
            m_frame.width = contentRect().width();
        if (m_frame.height < 0.0)
            m_frame.height = contentRect().height();
        break;
    }
}

void StyleText::clearPaintInfo()
{
    // Without paint info there is nothing to clear. The cast relies on a text's paint info being a
    // StyleTextPaintInfo.
    if (auto *info = static_cast<StyleTextPaintInfo *>(paintInfo())) {
        info->document.clear();
        info->clip = false;
        info->alignment = Qt::AlignLeft;
    }
}

QRectF StyleText::calcContentRect(QRectF &boundingRect) const
{
    // An open dimension enters as -1, so an AutoWidth frame of height 20 gives a rectangle of
    // width -1; measured sizes come from contentSizeHint.
    const QRectF content(0.0, 0.0, m_frame.width, m_frame.height);
    boundingRect = strokedRect(content);
    return content;
}

void StyleText::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShape::updateContentRect(rect, policy);
    // The open dimension is reset to -1 before setFrame so that an unchanged frame compares equal
    // and ends there: AutoWidth with an 80 by 20 rectangle becomes -1 by 20.
    StyleTextFrame frame{ m_frame.type, rect.width(), rect.height() };
    if (m_frame.type == StyleTextFrame::AutoWidth)
        frame.width = -1.0;
    else if (m_frame.type == StyleTextFrame::AutoHeight)
        frame.height = -1.0;
    setFrame(frame);
}

QSizeF StyleText::contentSizeHint(const QSizeF &size) const
{
    if (m_frame.type == StyleTextFrame::Area)
        return size;
    // Only the open dimension takes the measured value. For 100 by 20 offered and 64 by 18
    // measured, AutoWidth gives 64 by 20 and AutoHeight 100 by 18.
    const QRectF m = StyleTextPaintInfo::calcTextContent(this, QRectF(QPointF(0, 0), size));
    if (m_frame.type == StyleTextFrame::AutoWidth)
        return QSizeF(m.width(), size.height());
    if (m_frame.type == StyleTextFrame::AutoHeight)
        return QSizeF(size.width(), m.height());
    return m.size();
}

bool StyleText::hasHeightForWidth() const
{
    return true;
}

bool StyleText::hasResourceLinked() const
{
    return StyleShapeObject::hasResourceLinked() || !m_font.resourceLinks().isEmpty();
}

QList<QUuid> StyleText::resourceLinks() const
{
    // Plain concatenation: a uuid linked by both the appearance and the font is listed twice.
    return StyleShapeObject::resourceLinks() + m_font.resourceLinks();
}

void StyleText::clearResourceLinked(const QUuid &uuid)
{
    StyleShapeObject::clearResourceLinked(uuid);
    // The null check is needed because isLinkedTo compares directly, and an unlinked font would
    // match a null uuid.
    if (!uuid.isNull() && m_font.isLinkedTo(uuid)) {
        // Edits a copy because setFont compares with the stored font; changing m_font in place
        // would make the two equal and the change would go unreported.
        StyleShapeFont font = m_font;
        font.clearLink(tree());
        setFont(font);
    }
}

} // namespace kx
