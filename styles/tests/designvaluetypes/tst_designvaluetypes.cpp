// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <stylelayoutengine.h>
#include <stylelayouttypes.h>

#include <cmath>
#include <limits>

using namespace kx;

// Pins down the value types of the layout engine with tables of rows: a slot ending in _data fills
// the named columns, and its partner fetches them by the same names and runs once per row.
// StyleShapeConstraint is treated as a set of properties numbered by bits, so compare() and
// assign() have to agree on one numbering. The remaining slots cover plain equality, the removal
// of paddings and two ways of placing a size in a rectangle.
class tst_DesignValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void assign_data();
    void assign();
    void flags();
    void equality();
    void removePadding_data();
    void removePadding();
    void alignedRectF_data();
    void alignedRectF();
    void alignVisualRect_data();
    void alignVisualRect();
};

// NaN is unequal to itself, which the spacing row and the margins check rely on. Static storage
// lets the lambdas below use it without a capture.
static const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Differs from a default-built constraint in each of the nine compared properties, so the
// "everything" row gets each bit. The 3 and 4 are the vertical and horizontal spacing that the
// "spacings" row of assign_data() expects.
static StyleShapeConstraint full()
{
    return StyleShapeConstraint(StyleShapeConstraint::AlignRight, true, true, true, true, true, true, 3.0, 4.0);
}

// Apart from "equal", the NaN row and "everything", a row changes a single property and expects
// that property's bit alone. The order is not the one a reader may assume: right is 0x2000 and top
// 0x4000.
void tst_DesignValueTypes::compare_data()
{
    QTest::addColumn<StyleShapeConstraint>("a");
    QTest::addColumn<StyleShapeConstraint>("b");
    QTest::addColumn<quint64>("bits");

    const StyleShapeConstraint none;
    // Returns a changed copy of a default constraint, so a row spells out only where it differs.
    auto with = [](auto change) {
        StyleShapeConstraint c;
        change(c);
        return c;
    };
    QTest::newRow("equal") << none << StyleShapeConstraint() << quint64(0);
    QTest::newRow("align") << none << with([](auto &c) { c.setAlign(StyleShapeConstraint::AlignTop); })
                           << quint64(0x200);
    QTest::newRow("fixed width") << none << with([](auto &c) { c.setFixedWidth(true); }) << quint64(0x400);
    QTest::newRow("fixed height") << none << with([](auto &c) { c.setFixedHeight(true); }) << quint64(0x800);
    QTest::newRow("left") << none << with([](auto &c) { c.setLeft(true); }) << quint64(0x1000);
    QTest::newRow("right before top") << none << with([](auto &c) { c.setRight(true); }) << quint64(0x2000);
    QTest::newRow("only top") << none << with([](auto &c) { c.setTop(true); }) << quint64(0x4000);
    QTest::newRow("bottom") << none << with([](auto &c) { c.setBottom(true); }) << quint64(0x8000);
    QTest::newRow("vertical spacing") << none << with([](auto &c) { c.setVerticalSpacing(1); }) << quint64(0x10000);
    QTest::newRow("horizontal spacing") << none << with([](auto &c) { c.setHorizontalSpacing(1); }) << quint64(0x20000);
    // Both sides are built alike, yet the bit is set because NaN never equals NaN.
    QTest::newRow("NaN spacings") << with([](auto &c) { c.setVerticalSpacing(notANumber); })
                                  << with([](auto &c) { c.setVerticalSpacing(notANumber); }) << quint64(0x10000);
    // Nine neighbouring bits, 0x200 up to 0x20000: 0x40000 - 0x200 = 0x3fe00.
    QTest::newRow("everything") << none << full() << quint64(0x3fe00);
}

void tst_DesignValueTypes::compare()
{
    QFETCH(StyleShapeConstraint, a);
    QFETCH(StyleShapeConstraint, b);
    QFETCH(quint64, bits);
    QCOMPARE(a.compare(b), bits);
    QCOMPARE(b.compare(a), bits);
    // Equality follows the same rule as compare(), so the two constraints with NaN spacings are
    // unequal as well.
    QCOMPARE(a == b, bits == 0);
    // Measured against a.compare(a) and not against 0, since a constraint with a NaN spacing
    // differs from itself by 0x10000.
    QCOMPARE(a.normalized().compare(a), a.compare(a));
}

void tst_DesignValueTypes::assign_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<StyleShapeConstraint>("expected");

    auto with = [](auto change) {
        StyleShapeConstraint c;
        change(c);
        return c;
    };
    QTest::newRow("nothing") << quint64(0) << StyleShapeConstraint();
    QTest::newRow("right only") << quint64(0x2000) << with([](auto &c) { c.setRight(true); });
    QTest::newRow("top only") << quint64(0x4000) << with([](auto &c) { c.setTop(true); });
    QTest::newRow("spacings") << quint64(0x10000 | 0x20000) << with([](auto &c) {
        c.setVerticalSpacing(3);
        c.setHorizontalSpacing(4);
    });
    // These bits lie below 0x200 or above 0x20000 and name no property, so the target keeps its
    // defaults.
    QTest::newRow("bits outside ignored")
        << quint64(0x1 | 0x100 | 0x40000 | (Q_UINT64_C(1) << 63)) << StyleShapeConstraint();
    QTest::newRow("all") << quint64(0x3fe00) << full();
}

// Copies from a constraint that differs everywhere into a fresh one, so a property copied without
// its bit shows up just as one left out does.
void tst_DesignValueTypes::assign()
{
    QFETCH(quint64, bits);
    QFETCH(StyleShapeConstraint, expected);
    StyleShapeConstraint c;
    c.assign(full(), bits);
    QCOMPARE(c.compare(expected), quint64(0));
    QCOMPARE(c.flagByte(), expected.flagByte());
}

// 0x14 is left (0x04) plus right (0x10), the third and fifth booleans. Fixed height adds 0x02 and
// gives 0x16; clearing left then gives 0x12. The packing is not that of compare(), where left and
// right are neighbours.
void tst_DesignValueTypes::flags()
{
    StyleShapeConstraint c(StyleShapeConstraint::AlignNone, false, false, true, false, true, false, 0, 0);
    QCOMPARE(c.flagByte(), quint8(0x14));
    c.setFixedHeight(true);
    QVERIFY(c.fixedHeight());
    QCOMPARE(c.flagByte(), quint8(0x16));
    c.setLeft(false);
    QCOMPARE(c.flagByte(), quint8(0x12));
    QVERIFY(c.getRight());
    QVERIFY(!c.getTop());
    QVERIFY(!c.getBottom());
    QVERIFY(!c.fixedWidth());
}

void tst_DesignValueTypes::equality()
{
    StyleShapeMargins m{ 1, 2, 3, 4 };
    // The extra parentheses keep the commas between the braces inside one macro argument.
    QVERIFY(m == (StyleShapeMargins{ 1, 2, 3, 4 }));
    QVERIFY(m != (StyleShapeMargins{ 1, 2, 3, 5 }));
    StyleShapeMargins n{ notANumber, 0, 0, 0 };
    // One NaN member is enough to make the whole value unequal to itself.
    QVERIFY(!(n == n));
    StyleShapeCorners c{ 1, 2, 3, 4 };
    QCOMPARE(c.bottomLeft, 3.0);
    QVERIFY(c != (StyleShapeCorners{ 1, 2, 4, 3 }));
    QVERIFY((StyleShapePaddings{ 1, 1, 1, 1 }) == (StyleShapePaddings{ 1, 1, 1, 1 }));
}

// The first and third paddings come off the width, the second and fourth off the height: 30 - 5 -
// 7 = 18 and 40 - 6 - 8 = 26. The top left corner stays put, and a side that would drop below 0,
// such as 30 - 20 - 20, ends at 0.
void tst_DesignValueTypes::removePadding_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<StyleShapePaddings>("paddings");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("plain") << QRectF(10, 20, 30, 40) << StyleShapePaddings{ 5, 6, 7, 8 } << QRectF(10, 20, 18, 26);
    QTest::newRow("width used up") << QRectF(10, 20, 30, 40) << StyleShapePaddings{ 20, 0, 20, 0 }
                                   << QRectF(10, 20, 0, 40);
    QTest::newRow("both used up") << QRectF(0, 0, 5, 5) << StyleShapePaddings{ 3, 3, 3, 3 } << QRectF(0, 0, 0, 0);
    QTest::newRow("negative rect") << QRectF(1, 1, -5, -5) << StyleShapePaddings{} << QRectF(1, 1, 0, 0);
}

void tst_DesignValueTypes::removePadding()
{
    QFETCH(QRectF, rect);
    QFETCH(StyleShapePaddings, paddings);
    QFETCH(QRectF, expected);
    const QRectF result = paddings.removePadding(rect);
    QCOMPARE(result, expected);
    QVERIFY(result.width() >= 0 && result.height() >= 0);
}

// Right means x = 100 + 60 - 20 = 140 and bottom means y = 200 + 40 - 10 = 230. Right-to-left
// mirrors the horizontal side, even when no horizontal flag is given, unless AlignAbsolute is set.
void tst_DesignValueTypes::alignedRectF_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("expected");
    const int ltr = Qt::LeftToRight;
    const int rtl = Qt::RightToLeft;
    // A 20 x 10 size in (100, 200, 60, 40).
    QTest::newRow("no flags") << ltr << 0 << QRectF(100, 200, 20, 10);
    QTest::newRow("no horizontal flag, right-to-left") << rtl << int(Qt::AlignBottom) << QRectF(140, 230, 20, 10);
    QTest::newRow("right") << ltr << int(Qt::AlignRight) << QRectF(140, 200, 20, 10);
    QTest::newRow("right, right-to-left") << rtl << int(Qt::AlignRight) << QRectF(100, 200, 20, 10);
    QTest::newRow("right, absolute") << rtl << int(Qt::AlignRight | Qt::AlignAbsolute) << QRectF(140, 200, 20, 10);
    QTest::newRow("left, absolute") << rtl << int(Qt::AlignLeft | Qt::AlignAbsolute) << QRectF(100, 200, 20, 10);
    QTest::newRow("centre") << rtl << int(Qt::AlignCenter) << QRectF(120, 215, 20, 10);
    QTest::newRow("bottom") << ltr << int(Qt::AlignBottom) << QRectF(100, 230, 20, 10);
}

void tst_DesignValueTypes::alignedRectF()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(QRectF, expected);
    // The namespace is needed: the slot of the same name would hide the function inside this
    // class.
    QCOMPARE(kx::alignedRectF(Qt::LayoutDirection(direction), Qt::Alignment(alignment), QSizeF(20, 10),
                              QRectF(100, 200, 60, 40)),
             expected);
}

void tst_DesignValueTypes::alignVisualRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("old");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("exact fit") << QRectF(10, 20, 30, 40) << QRectF(0, 0, 5, 5) << QSizeF(30, 40)
                               << QRectF(10, 20, 30, 40);
    // Old was 10 from the left and 30 from the right: a quarter of the room goes left.
    QTest::newRow("proportional") << QRectF(0, 0, 100, 100) << QRectF(10, 0, 60, 100) << QSizeF(60, 100)
                                  << QRectF(10, 0, 60, 100);
    // A quarter of the new room, 100 - 20 = 80, gives x = 20. The height fits exactly, so old's
    // vertical offset of 50 has no effect.
    QTest::newRow("proportional, other size")
        << QRectF(0, 0, 100, 100) << QRectF(10, 50, 60, 50) << QSizeF(20, 100) << QRectF(20, 0, 20, 100);
    // Old fills rect, so there is no proportion to take and the room is halved: (100 - 40) / 2 =
    // 30 and (50 - 20) / 2 = 15.
    QTest::newRow("no distances: halves")
        << QRectF(0, 0, 100, 50) << QRectF(0, 0, 100, 50) << QSizeF(40, 20) << QRectF(30, 15, 40, 20);
}

void tst_DesignValueTypes::alignVisualRect()
{
    QFETCH(QRectF, rect);
    QFETCH(QRectF, old);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    QCOMPARE(KXLayoutItem::alignVisualRect(rect, old, size), expected);
}

Q_DECLARE_METATYPE(kx::StyleShapeConstraint)
Q_DECLARE_METATYPE(kx::StyleShapePaddings)

QTEST_GUILESS_MAIN(tst_DesignValueTypes)
#include "tst_designvaluetypes.moc"
