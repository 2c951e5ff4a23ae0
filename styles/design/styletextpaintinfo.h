// SPDX-License-Identifier: MIT
#ifndef STYLETEXTPAINTINFO_H
#define STYLETEXTPAINTINFO_H

#include "kxglobal.h"
#include "styleobjectpaintinfo.h"

#include <QtCore/qlist.h>
#include <QtGui/qfont.h>
#include <QtGui/qtextdocument.h>

namespace kx
{

class StyleText;

// A text object's laid-out text: plain text measured by font metrics, or a
// rich text document when the tree carries meta data.
class StyleTextPaintInfo : public StyleAppearancePaintInfo
{
public:
    StyleTextPaintInfo();
    ~StyleTextPaintInfo() override;

    void createInfo(const StyleObject *object, UpdatePolicy flags) override;
    void paint(QPainter *painter, const QRegion &region) const override;
    void paintPlainText(QPainter *painter, const QString &text, const QRegion &region, bool wordWrap) const;

    static QRectF calcPlainTextContent(const StyleText *object, const QFont &font, const QRectF &rect,
                                       const QString &text, bool wordWrap, bool useFixedSize);
    static QRectF calcTextContent(const StyleText *object, const QRectF &rect);
    static bool isDocumentNeeded(const StyleText *object);
    static void textToDocument(const StyleText *object, QTextDocument &document);
    static void documentToText(const QTextDocument &document, StyleText *object);

    // The narrowest width (to within one unit) at which greedy wrapping of
    // the paragraphs' word advances needs at most maxLines lines.
    static double balancedLineWidth(const QList<QList<double>> &paragraphs, double gap, int maxLines);

    QString text;
    QTextDocument document;
    QFont font;
    int alignment = 0;
    bool clip = false;
};

} // namespace kx

// The narrowest text width at which the document is at most `height` high.
Q_DECL_EXPORT QSizeF kx_calculate_min_width_for_height(QTextDocument &doc, double height, double precision);

#endif
