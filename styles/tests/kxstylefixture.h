// SPDX-License-Identifier: MIT
#ifndef KXSTYLEFIXTURE_H
#define KXSTYLEFIXTURE_H

// Helpers of the design style's tests: the style over a hand-written
// document, the common style it falls back to, and the pieces of small
// documents whose numbers the tests compute their expectations from.

#include <kxstyle.h>
#include <kxstyle_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qstring.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qstylefactory.h>

namespace kxfixture
{

class FixtureStyle : public KXStyle
{
public:
    FixtureStyle()
        : KXStyle(*new KXStylePrivate)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    KXStylePrivate *d() const { return static_cast<KXStylePrivate *>(zvl_d_CommonStyle.get()); }
    using KXStyle::eventFilter;
};

// The common style as the design style falls back to it: one of the suite's
// own styles over the same base.
class ReferencePrivate : public CommonStylePrivate
{
public:
    bool isZarvelStyle() const override { return true; }
};

class ReferenceStyle : public CommonStyle
{
public:
    ReferenceStyle()
        : CommonStyle(*new ReferencePrivate)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// A filled rectangle element at its design position.
inline QString rect(const char *name, qreal x, qreal y, qreal w, qreal h, const char *color = "#ff808080")
{
    return QStringLiteral("<Rect name=\"%1\" tx=\"%2\" ty=\"%3\" width=\"%4\" height=\"%5\"><Appearance>"
                          "<Fill fillType=\"solid\" color=\"%6\"/></Appearance></Rect>")
        .arg(QLatin1String(name)).arg(x).arg(y).arg(w).arg(h).arg(QLatin1String(color));
}

// A component with one active state; its first child is painted on top.
inline QString component(const char *name, int w, int h, const QString &children)
{
    return QStringLiteral("<Component name=\"%1\" width=\"%2\" height=\"%3\"><States><State name=\"Default\" "
                          "active=\"true\" width=\"%2\" height=\"%3\"><Children>%4</Children></State></States>"
                          "</Component>")
        .arg(QLatin1String(name)).arg(w).arg(h).arg(children);
}

inline QString document(const QString &components)
{
    return QStringLiteral("<?xml version=\"1.0\"?><DesignDocument><Themes><Theme name=\"Light\"/></Themes><Root>"
                          "<Children><Components><Children>%1</Children></Components></Children></Root>"
                          "</DesignDocument>")
        .arg(components);
}

// Writes the document into dir; its path.
inline QString writeDocument(const QTemporaryDir &dir, const QString &name, const QString &xml)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(xml.toUtf8());
    return path;
}

} // namespace kxfixture

#endif // KXSTYLEFIXTURE_H
