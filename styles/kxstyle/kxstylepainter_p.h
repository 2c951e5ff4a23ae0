// SPDX-License-Identifier: MIT
#ifndef KXSTYLEPAINTER_P_H
#define KXSTYLEPAINTER_P_H

#include <styleobjectpainter.h>

#include <QtCore/qlatin1stringview.h>
#include <QtCore/qrect.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qpalette.h>

class QStyleOption;
class QTextDocument;
class QWidget;

namespace kx
{
class StyleComponent;
}

// The design painter of the style: puts the option's text, description and
// icon into the elements named for them, and lets shape colours linked to
// palette theme colours follow the widget's palette in the group its state
// selects.
class KXStylePainter : public kx::StyleObjectPainter
{
public:
    struct PaintContext
    {
        QRectF rect = QRectF(0, 0, 0, 0);
        QLatin1String textElement;
        QLatin1String descriptionElement;
        QLatin1String iconElement;
        QIcon icon;
        QIcon::Mode iconMode = QIcon::Normal;
        QIcon::State iconState = QIcon::On;
        QString text;
        QString description;
        QTextDocument *textDocument = nullptr;
        QFont font;
        Qt::TextElideMode elideMode = Qt::ElideNone;
        bool wordWrap = false;
        bool clip = false;
        QPalette palette;
    };

    KXStylePainter(const kx::IStyleObjectTree *tree, bool animationEnabled, const PaintContext &context);
    ~KXStylePainter() override;

    void paintObject(QPainter *painter, const kx::StyleObject *object, const QRegion &region) const override;

    // What the option brings into the picture; clone receives a background
    // brush of a view item.
    static void fillContext(PaintContext &context, const QStyleOption *opt, const QWidget *widget,
                            kx::StyleComponent *clone);

private:
    bool paintContent(QPainter *painter, const kx::StyleObject *object, const QRegion &region) const;

    const PaintContext &m_context;
    // Its current group follows the component state being painted.
    mutable QPalette m_palette;
};

#endif // KXSTYLEPAINTER_P_H
