// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbonbutton.h>
#include <ribbonbuttoncontrol.h>
#include <ribboncontrols.h>
#include <ribbongroup.h>
#include <ribboninputcontrols.h>
#include <ribbonpage.h>
#include <ribbonsliderpane.h>

#include <QtGui/QPainter>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>

using Definition = RibbonControlSizeDefinition;

// Fixed icon metrics and a ribbon-button size that shows what the button asked
// for; counts the measurements so the size cache can be watched.
class FixedStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style. Fusion ships with Qt on every platform, so
    // the metrics that are passed through do not depend on the desktop's native style.
    FixedStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The two sides must differ: a size of 32 or 16 then tells by itself which icon size the
        // button used.
        if (metric == PM_LargeIconSize)
            return 32;
        if (metric == PM_SmallIconSize)
            return 16;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // Other contents types go on to Fusion, so the counter and the made-up size concern ribbon
        // buttons alone.
        if (uint(type) != CommonStyle::CT_RibbonButton)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // Counted before the option is checked, so each request for a ribbon-button size shows up
        // in the counter, even one with an unusable option.
        ++measured;
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        // An option of another type gives an invalid size, which no comparison in the tests
        // expects.
        if (!button)
            return QSize();
        // Width: icon side, one unit per shown label character, 100 for an
        // arrow;
        // height: icon side plus the style as a marker.
        const int arrow = button->arrowType != Qt::NoArrow ? 100 : 0;
        // "Paste Special" adds 13 to the width when the style shows a label and nothing for icon
        // only. With a small icon beside it the button measures 16 + 13 = 29 wide.
        const int text = button->toolButtonStyle == Qt::ToolButtonIconOnly ? 0 : int(button->text.size());
        // Qt numbers the styles 0 for icon only, 1 for text only, 2 for text beside and 3 for text
        // under the icon. The height therefore tells both facts apart: 35 is a large icon with
        // text under it, 18 a small icon with text beside it.
        return QSize(button->iconSize.width() + text + arrow, button->iconSize.height() + int(button->toolButtonStyle));
    }

    // Mutable because sizeFromContents() is const. Tests compare differences of this counter, or
    // start from a fresh style whose count is 0.
    mutable int measured = 0;
};

// Filled with plain red so that redPixels() can find it in a rendered image. A QPixmap needs the
// running application, so call this from within a test and not from a static initializer.
static QIcon squareIcon(int side = 16)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// A loose button measured by the given style.
static void prepare(RibbonButton &button, QStyle *style, const QString &text, Qt::ToolButtonStyle toolButtonStyle)
{
    // setStyle() does not take ownership: the style stays with the caller.
    button.setStyle(style);
    button.setIcon(squareIcon());
    button.setText(text);
    button.setToolButtonStyle(toolButtonStyle);
}

// A bar with one page and one group, not shown, so that nothing but the test
// sets group sizes.
struct GroupFixture
{
    // The group is empty at first; addButton() fills it. The bar is never shown here, and the
    // tests call sizeChanged() themselves.
    GroupFixture()
    {
        page = bar.addPage(QStringLiteral("Home"));
        group = page->addGroup(QStringLiteral("Clipboard"));
    }
    // Adds the action to the group and returns the control that the group made for it, or null
    // when that control is not a button control. Callers must check the result before using it.
    RibbonButtonControl *addButton(QAction *action)
    {
        group->addAction(action);
        auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
        // Only the button gets the fixed style. The bar keeps its own, so rowItemHeight() is not a
        // known number and the tests must ask the bar for it.
        if (control)
            control->widget()->setStyle(&style);
        return control;
    }
    // Declared before the bar on purpose: members are destroyed in reverse order, so the bar and
    // the buttons in it are gone before the style they use.
    FixedStyle style;
    RibbonBar bar;
    RibbonPage *page = nullptr;
    RibbonGroup *group = nullptr;
};

// Qt Test runs each private slot as a test, and a slot with a partner ending in _data once per row
// of that table. A failed QCOMPARE or QVERIFY returns from the slot at once, so later checks may
// rely on earlier ones, such as a null check on a control.
class tst_RibbonButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupSizes_data();
    void groupSizes();
    void labelFromIconText();
    void toolButtonStyleTable_data();
    void toolButtonStyleTable();
    void textOnlyHasNoIcon();
    void simplifiedRoundTrip();
    void sizeCache();
    void largeIconInvalidates();
    void minimumSizeHint();
    void wordWrapProperty();
    void inputControlCaption_data();
    void inputControlCaption();
    void inputControlWidget();
    void labelBesideIcon_data();
    void labelBesideIcon();
    void labelOnOneLine_data();
    void labelOnOneLine();
};

// Enum values are stored as int and cast back in the test. Each column type must match the type
// named in QFETCH, and each row must stream its values in column order.
void tst_RibbonButton::groupSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("largeIcon");
    QTest::addColumn<int>("iconSide");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("rows"); // 0: the control keeps the button's height

    // The -1 at the end stands for the full height of the group, rowItemHeight() times
    // rowItemCount(), and not for a number of rows.
    QTest::newRow("large: text under a large icon, wrapped")
        << int(Definition::GroupLarge) << int(Qt::ToolButtonTextUnderIcon) << true << 32 << true << -1;
    QTest::newRow("medium: text beside a small icon, one row")
        << int(Definition::GroupMedium) << int(Qt::ToolButtonTextBesideIcon) << false << 16 << false << 1;
    QTest::newRow("small: icon only, one row")
        << int(Definition::GroupSmall) << int(Qt::ToolButtonIconOnly) << false << 16 << false << 1;
    QTest::newRow("popup: like large") << int(Definition::GroupPopup) << int(Qt::ToolButtonTextUnderIcon) << true << 32
                                       << true << -1;
}

// Drives the control through sizeChanged() as a group would, then checks the button's state, its
// measured size and the size hint of the control around it.
void tst_RibbonButton::groupSizes()
{
    QFETCH(int, size);
    QFETCH(int, style);
    QFETCH(bool, largeIcon);
    QFETCH(int, iconSide);
    QFETCH(bool, wordWrap);
    QFETCH(int, rows);

    GroupFixture fixture;
    QAction action(squareIcon(), QStringLiteral("Paste Special"));
    RibbonButtonControl *control = fixture.addButton(&action);
    QVERIFY(control);
    // Pass through another size first, so that each row shows a change.
    control->sizeChanged(size == Definition::GroupSmall ? Definition::GroupLarge : Definition::GroupSmall);
    control->sizeChanged(Definition::GroupSize(size));

    auto *button = qobject_cast<RibbonButton *>(control->widget());
    QVERIFY(button);
    // The action stays attached to the button through both size changes, so a click still reaches
    // it.
    QCOMPARE(button->defaultAction(), &action);
    QCOMPARE(int(button->toolButtonStyle()), style);
    QCOMPARE(button->isLargeIcon(), largeIcon);
    QCOMPARE(button->iconSize(), QSize(iconSide, iconSide));
    QCOMPARE(button->wordWrap(), wordWrap);
    QCOMPARE(button->text(), QStringLiteral("Paste Special"));
    QVERIFY(!button->icon().isNull());
    // Follows from FixedStyle: 32 + 3 = 35 for large and popup, 16 + 2 = 18 for medium, 16 + 0 =
    // 16 for small.
    QCOMPARE(button->sizeHint().height(), iconSide + style);

    const int rowHeight = fixture.bar.rowItemHeight();
    QVERIFY(rowHeight > 0);
    // The control reports the height of the rows it occupies and not the button's measured height:
    // with rows of 22 pixels, three to a group, large gives 66 and medium 22.
    const int expected = rows < 0 ? rowHeight * fixture.bar.rowItemCount() : rowHeight * rows;
    QCOMPARE(control->sizeHint().height(), expected);
    // A label beside the icon starts after a square as tall as the button:
    // the row, taller than the measured 18 pixels, widens the button as much.
    int taller = 0;
    if (style == Qt::ToolButtonTextBesideIcon) {
        // Without this the extra width below could be zero or negative, and the row would prove
        // nothing.
        QVERIFY(rowHeight > button->sizeHint().height());
        // With a row of 22 pixels and a button measured 18 high, the label starts 4 pixels further
        // right, so the control must be 4 pixels wider.
        taller = rowHeight - button->sizeHint().height();
    }
    QCOMPARE(control->sizeHint().width(), button->sizeHint().width() + taller);
}

// Follows a label from the action to the control and on to the button. The control reads the
// action directly, while the button gets its text in sizeChanged().
void tst_RibbonButton::labelFromIconText()
{
    GroupFixture fixture;
    QAction action(squareIcon(), QStringLiteral("Paste Special"));
    action.setIconText(QStringLiteral("Paste"));
    RibbonButtonControl *control = fixture.addButton(&action);
    QVERIFY(control);
    control->sizeChanged(Definition::GroupLarge);
    // The icon text, where the action has one, wins over the longer action text.
    QCOMPARE(control->label(), QStringLiteral("Paste"));
    QCOMPARE(control->widget()->text(), QStringLiteral("Paste"));

    // A changed action relabels the control; the button follows at the next
    // size change.
    action.setIconText(QString());
    // With the icon text cleared above, QAction derives it from the text again, so the control
    // must now show the new text.
    action.setText(QStringLiteral("Cut Out"));
    QCOMPARE(control->label(), QStringLiteral("Cut Out"));
    // Needed before the next check: it is the size change that hands the new label to the button.
    control->sizeChanged(Definition::GroupMedium);
    QCOMPARE(control->widget()->text(), QStringLiteral("Cut Out"));

    // A label set by hand changes only the text: the button still measures it.
    const int before = control->widget()->sizeHint().width();
    // The action still says "Cut Out"; only the control's own label differs. Calling sizeChanged()
    // again with the same size must still pass the label on.
    control->setLabel(QStringLiteral("Cut Out Twice"));
    control->sizeChanged(Definition::GroupMedium);
    // "Cut Out" has 7 characters and "Cut Out Twice" has 13, so the measured width goes from 16 +
    // 7 = 23 to 16 + 13 = 29. An unchanged width would mean that the button kept a stale cached
    // size.
    QCOMPARE(control->widget()->sizeHint().width(), before + 6);
}

// For each tool button style, the table lists what setToolButtonStyle() must write into the size
// definitions of the control.
void tst_RibbonButton::toolButtonStyleTable_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("buttonStyle");
    // Image size and label visibility of large, medium, small, popup.
    QTest::addColumn<QList<int>>("images");
    QTest::addColumn<QList<bool>>("labels");

    // Plain ints, so that the lists below can be compared with imageSize() cast to int.
    const int L = Definition::ImageLarge, S = Definition::ImageSmall, N = Definition::ImageNone;
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << int(Qt::ToolButtonIconOnly) << QList<int>{ L, S, S, L }
                               << QList<bool>{ false, false, false, false };
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << int(Qt::ToolButtonTextOnly) << QList<int>{ N, N, N, N }
                               << QList<bool>{ true, true, true, true };
    // The icon is small at every size and the label shows at large only; at medium and below the
    // button falls back to its icon.
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << int(Qt::ToolButtonTextBesideIcon)
                                      << QList<int>{ S, S, S, S } << QList<bool>{ true, false, false, false };
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << int(Qt::ToolButtonTextUnderIcon)
                                     << QList<int>{ L, S, S, L } << QList<bool>{ true, true, false, true };
    // Follow style is not kept as such: the control reports text under icon afterwards, and its
    // definitions match the row above.
    QTest::newRow("follow style") << int(Qt::ToolButtonFollowStyle) << int(Qt::ToolButtonTextUnderIcon)
                                  << QList<int>{ L, S, S, L } << QList<bool>{ true, true, false, true };
}

void tst_RibbonButton::toolButtonStyleTable()
{
    QFETCH(int, style);
    QFETCH(int, buttonStyle);
    QFETCH(QList<int>, images);
    QFETCH(QList<bool>, labels);

    // A control without group or action is enough here, since only its size definitions are looked
    // at.
    RibbonButtonControl control;
    // Start medium and popup away from the defaults so that the rewrite shows.
    control.sizeDefinition(Definition::GroupMedium)->setLabelVisible(false);
    control.sizeDefinition(Definition::GroupPopup)->setLabelVisible(false);
    // Rewrites the definitions at once; no sizeChanged() is needed before they are read below.
    control.setToolButtonStyle(Qt::ToolButtonStyle(style));
    QCOMPARE(int(control.toolButtonStyle()), buttonStyle);

    // The order must match the lists in the data table, which are read by the same index.
    const Definition::GroupSize sizes[]
        = { Definition::GroupLarge, Definition::GroupMedium, Definition::GroupSmall, Definition::GroupPopup };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(int(control.sizeDefinition(sizes[i])->imageSize()), images.at(i));
        QCOMPARE(control.sizeDefinition(sizes[i])->isLabelVisible(), labels.at(i));
    }
    // The simplified sizes are never rewritten.
    QCOMPARE(int(control.sizeDefinition(Definition::GroupSimplified)->imageSize()), int(Definition::ImageSmall));
    QVERIFY(control.sizeDefinition(Definition::GroupSimplified)->isLabelVisible());
}

// Text only drops the icon and takes a single row, even at the large size.
void tst_RibbonButton::textOnlyHasNoIcon()
{
    GroupFixture fixture;
    QAction action(squareIcon(), QStringLiteral("Paste Special"));
    RibbonButtonControl *control = fixture.addButton(&action);
    QVERIFY(control);
    control->sizeChanged(Definition::GroupLarge);
    // Confirms that the icon was there first, so that the null icon below is a real change.
    QVERIFY(!control->widget()->icon().isNull());
    control->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The size is the same as before, but the button is updated from the rewritten definitions in
    // this call, so it must not be skipped as a repeat.
    control->sizeChanged(Definition::GroupLarge);
    auto *button = qobject_cast<RibbonButton *>(control->widget());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QVERIFY(button->icon().isNull());
    QVERIFY(!button->isLargeIcon());
    QCOMPARE(button->text(), QStringLiteral("Paste Special"));
    // One row, where a large button with an icon takes all the rows of the group.
    QCOMPARE(control->sizeHint().height(), fixture.bar.rowItemHeight());
}

// Simplified mode must override style and icon size for the time being and give back the earlier
// values when it ends. Two loose buttons cover the style that changes and the one that does not.
void tst_RibbonButton::simplifiedRoundTrip()
{
    FixedStyle style;
    RibbonButton under;
    prepare(under, &style, QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    // Set by hand because no control is there to do it for a loose button.
    under.setLargeIcon(true);
    QCOMPARE(under.iconSize(), QSize(32, 32));

    under.setSimplifiedMode(true);
    QVERIFY(under.simplifiedMode());
    QCOMPARE(under.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!under.isLargeIcon());
    QCOMPARE(under.iconSize(), QSize(16, 16));
    // The label no longer counts towards the width: 16 by 16 + 0.
    QCOMPARE(under.sizeHint(), QSize(16, 16 + int(Qt::ToolButtonIconOnly)));

    under.setSimplifiedMode(false);
    QCOMPARE(under.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(under.isLargeIcon());
    QCOMPARE(under.iconSize(), QSize(32, 32));
    // Back to 37 by 35: the large icon plus the five letters of "Paste", and the large icon plus 3
    // for text under it. A size still cached from simplified mode would give 16 by 16.
    QCOMPARE(under.sizeHint(), QSize(32 + 5, 32 + int(Qt::ToolButtonTextUnderIcon)));

    RibbonButton beside;
    prepare(beside, &style, QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);
    beside.setSimplifiedMode(true);
    // Text beside a small icon already fits the simplified bar, so this style passes through both
    // switches unchanged.
    QCOMPARE(beside.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QVERIFY(!beside.isLargeIcon());
    beside.setSimplifiedMode(false);
    QCOMPARE(beside.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QVERIFY(!beside.isLargeIcon());
}

// Each change that affects the size must cause exactly one new measurement, and asking again
// without a change must cause none. Too few calls mean a stale size, too many a cache that is
// dropped needlessly.
void tst_RibbonButton::sizeCache()
{
    FixedStyle style;
    RibbonButton button;
    prepare(button, &style, QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);

    const QSize first = button.sizeHint();
    QCOMPARE(first, QSize(16 + 4, 16 + int(Qt::ToolButtonTextBesideIcon)));
    // Taken as a starting point and not compared with a fixed number, so the checks below count
    // only what happens from here on.
    const int calls = style.measured;
    QCOMPARE(button.sizeHint(), first);
    QCOMPARE(style.measured, calls);

    button.setArrowType(Qt::DownArrow);
    // FixedStyle adds 100 for the arrow: from 20 to 120. The arrow stays set and so counts in the
    // widths that follow.
    QCOMPARE(button.sizeHint().width(), first.width() + 100);
    QCOMPARE(style.measured, calls + 1);

    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button.sizeHint().height(), 16 + int(Qt::ToolButtonTextUnderIcon));
    QCOMPARE(style.measured, calls + 2);
    // Asked for a second time without a change; the answer must come from the cache.
    button.sizeHint();
    QCOMPARE(style.measured, calls + 2);

    // So does a new label under the same style.
    button.setText(QStringLiteral("Italic"));
    // The icon, the six letters of "Italic" and the arrow set earlier: 122.
    QCOMPARE(button.sizeHint().width(), 16 + 6 + 100);
    QCOMPARE(style.measured, calls + 3);

    // A new style measures anew.
    FixedStyle other;
    button.setStyle(&other);
    QCOMPARE(button.sizeHint().height(), 16 + int(Qt::ToolButtonTextUnderIcon));
    // The new style starts counting at 0, so 1 means that the size cached under the old style was
    // not reused.
    QCOMPARE(other.measured, 1);

    // The large-icon flag changes icon side and size at once; setting the
    // same value again keeps the cache.
    button.setLargeIcon(true);
    QCOMPARE(button.iconSize(), QSize(32, 32));
    // From 16 + 3 = 19 to 32 + 3 = 35, although style, label and arrow are unchanged.
    QCOMPARE(button.sizeHint().height(), 32 + int(Qt::ToolButtonTextUnderIcon));
    QCOMPARE(other.measured, 2);
    button.setLargeIcon(true);
    button.sizeHint();
    QCOMPARE(other.measured, 2);
}

// A large button without word wrap and without label steps down to medium: the
// style stays icon only, the wrap flag stays off, only the large-icon flag
// changes. That alone must shrink the button.
void tst_RibbonButton::largeIconInvalidates()
{
    GroupFixture fixture;
    QAction action(squareIcon(), QStringLiteral("Paste Special"));
    RibbonButtonControl *control = fixture.addButton(&action);
    QVERIFY(control);
    // Must come before sizeChanged(), which applies the definitions to the button.
    control->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Large wraps by default and medium does not. Switched off here, the flag is equal in both, so
    // a change of wrap cannot be what clears the cached size.
    control->sizeDefinition(Definition::GroupLarge)->setWordWrap(false);
    control->sizeChanged(Definition::GroupLarge);

    auto *button = qobject_cast<RibbonButton *>(control->widget());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(button->isLargeIcon());
    QCOMPARE(button->iconSize(), QSize(32, 32));
    // Icon only adds nothing to either side, so the measured size is the bare icon.
    QCOMPARE(button->sizeHint(), QSize(32, 32));

    control->sizeChanged(Definition::GroupMedium);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!button->isLargeIcon());
    QCOMPARE(button->iconSize(), QSize(16, 16));
    // Still 32 by 32 here would mean that the new icon side did not clear the cached size.
    QCOMPARE(button->sizeHint(), QSize(16, 16));
    QCOMPARE(control->sizeHint().height(), fixture.bar.rowItemHeight());
}

// Outside a group the minimum is the measured size. Inside one the height comes from the bar's
// rows, and the width grows only where a label stands beside the icon.
void tst_RibbonButton::minimumSizeHint()
{
    FixedStyle style;
    RibbonButton loose;
    loose.setStyle(&style);
    loose.setLargeIcon(true);
    QCOMPARE(loose.minimumSizeHint(), loose.sizeHint());

    GroupFixture fixture;
    QAction action(squareIcon(), QStringLiteral("Paste Special"));
    RibbonButtonControl *control = fixture.addButton(&action);
    QVERIFY(control);
    auto *button = qobject_cast<RibbonButton *>(control->widget());
    const int rowHeight = fixture.bar.rowItemHeight();
    control->sizeChanged(Definition::GroupLarge);
    // Full group height, with the measured width: a label under the icon does not move when the
    // button gets taller.
    QCOMPARE(button->minimumSizeHint(), QSize(button->sizeHint().width(), rowHeight * fixture.bar.rowItemCount()));
    control->sizeChanged(Definition::GroupMedium);
    // Text beside the icon: the row's square is wider than the measured one.
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // "Paste Special" measures 29 by 18 here; with a row of 22 pixels the minimum becomes 33 by
    // 22.
    QCOMPARE(button->minimumSizeHint(),
             QSize(button->sizeHint().width() + rowHeight - button->sizeHint().height(), rowHeight));
    // Icon only: the width stays the measured one.
    control->sizeChanged(Definition::GroupSmall);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(button->minimumSizeHint(), QSize(button->sizeHint().width(), rowHeight));
}

// The style reads the wrap flag by property name.
void tst_RibbonButton::wordWrapProperty()
{
    // A fresh button also shows the defaults: auto raise on and word wrap on.
    RibbonButton button;
    QVERIFY(button.autoRaise());
    QCOMPARE(button.property("wordWrap"), QVariant(true));
    // setProperty() returns true only for a declared property. A renamed one would become a
    // dynamic property and return false, so these checks guard the names as well as the values.
    QVERIFY(button.setProperty("wordWrap", false));
    QVERIFY(!button.wordWrap());
    QVERIFY(button.setProperty("largeIcon", true));
    QVERIFY(button.isLargeIcon());
    QVERIFY(button.setProperty("simplified", true));
    QVERIFY(button.simplifiedMode());
}

// Each input control with the type of its hosted widget and whether it shows
// its action's icon and label.
struct InputKind
{
    // Used as the start of the row names in the data table.
    const char *name;
    // Makes a new control on each call; the caller owns it.
    std::function<RibbonWidgetControl *()> make;
    // Calls widget() of the concrete control class. Each class returns its own widget type, so the
    // call is wrapped to give a plain QWidget.
    std::function<QWidget *(RibbonWidgetControl *)> widget;
    // True where the control paints the icon and label of its action before the widget, false
    // where the widget stands alone.
    bool caption;
};

template <class Control>
static std::function<QWidget *(RibbonWidgetControl *)> widgetOf()
{
    // A static cast, because the concrete classes share the meta object of RibbonWidgetControl and
    // qobject_cast could not tell them apart. It is valid only for a control made by the same
    // table entry, so make and widgetOf must name the same class.
    return [](RibbonWidgetControl *control) -> QWidget * { return static_cast<Control *>(control)->widget(); };
}

// Shared by the data function and the test, which find an entry by its index. The list is built on
// first use and holds only factories, so no widget exists until make() is called.
static const QList<InputKind> &inputKinds()
{
    static const QList<InputKind> kinds = {
        { "label", [] { return new RibbonLabelControl(QStringLiteral("Zoom")); }, widgetOf<RibbonLabelControl>(),
          false },
        { "check box", [] { return new RibbonCheckBoxControl(QStringLiteral("Ruler")); },
          widgetOf<RibbonCheckBoxControl>(), false },
        { "radio button", [] { return new RibbonRadioButtonControl(QStringLiteral("Grid")); },
          widgetOf<RibbonRadioButtonControl>(), false },
        { "font combo box", [] { return new RibbonFontComboBoxControl; }, widgetOf<RibbonFontComboBoxControl>(), true },
        { "line edit", [] { return new RibbonLineEditControl; }, widgetOf<RibbonLineEditControl>(), true },
        { "combo box", [] { return new RibbonComboBoxControl; }, widgetOf<RibbonComboBoxControl>(), true },
        { "spin box", [] { return new RibbonSpinBoxControl; }, widgetOf<RibbonSpinBoxControl>(), true },
        { "double spin box", [] { return new RibbonDoubleSpinBoxControl; }, widgetOf<RibbonDoubleSpinBoxControl>(),
          true },
        { "slider", [] { return new RibbonSliderControl(Qt::Horizontal); }, widgetOf<RibbonSliderControl>(), false },
        { "slider pane", [] { return new RibbonSliderPaneControl; }, widgetOf<RibbonSliderPaneControl>(), false },
        { "date-time edit", [] { return new RibbonDateTimeEditControl; }, widgetOf<RibbonDateTimeEditControl>(), true },
        { "time edit", [] { return new RibbonTimeEditControl; }, widgetOf<RibbonTimeEditControl>(), true },
        { "date edit", [] { return new RibbonDateEditControl; }, widgetOf<RibbonDateEditControl>(), true },
    };
    return kinds;
}

// Counts only exact red, so blended or tinted pixels do not count. Both sides of the comparison
// are opaque, as the images passed in are RGB32.
static int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(255, 0, 0);
    return count;
}

// Gives 13 kinds times 4 sizes, 52 rows. The index into inputKinds() is stored in place of the
// entry itself.
void tst_RibbonButton::inputControlCaption_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("text");
    const QList<InputKind> &kinds = inputKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        const bool c = kinds.at(i).caption;
        QTest::addRow("%s, large", kinds.at(i).name) << i << int(Definition::GroupLarge) << c << c;
        QTest::addRow("%s, medium", kinds.at(i).name) << i << int(Definition::GroupMedium) << c << c;
        // Small drops the label but keeps the icon; this is the one size where the two columns
        // differ for a captioned control.
        QTest::addRow("%s, small", kinds.at(i).name) << i << int(Definition::GroupSmall) << c << false;
        QTest::addRow("%s, popup", kinds.at(i).name) << i << int(Definition::GroupPopup) << c << c;
    }
}

// Width grows by the icon and label shown before the widget; a red icon shows
// whether it is painted.
void tst_RibbonButton::inputControlCaption()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(bool, icon);
    QFETCH(bool, text);

    std::unique_ptr<RibbonWidgetControl> control(inputKinds().at(kind).make());
    // The concrete classes add no meta object of their own, which is why widgetOf() may not rely
    // on qobject_cast.
    QCOMPARE(control->metaObject(), &RibbonWidgetControl::staticMetaObject);
    QWidget *content = inputKinds().at(kind).widget(control.get());
    QVERIFY(content);
    QCOMPARE(content, control->contentWidget());
    // The hosted widget is a child of the control and so is deleted along with it.
    QCOMPARE(content->parentWidget(), control.get());
    // Measured before an action is set: with nothing to show in front of the widget, the control
    // must be exactly this wide.
    const int plain = RibbonControl::getBoundedSizeHint(content).width();
    QCOMPARE(control->sizeHint().width(), plain);

    QAction action(squareIcon(), QStringLiteral("Zoom Level"));
    control->setDefaultAction(&action);
    // Leaves room for the caption, so that the icon is not cut off in the image below.
    control->resize(400, 40);
    control->sizeChanged(Definition::GroupSize(size));
    const int margin = control->margin();
    int expected = plain;
    if (icon)
        expected += 16 + margin;
    // Icon and label each bring a margin of their own. With a margin of 3, the icon adds 19 and
    // the label its text width plus 3.
    if (text)
        expected += control->fontMetrics().boundingRect(action.text()).width() + margin;
    QCOMPARE(control->sizeHint().width(), expected);

    // The content widget is hidden for the probe so that only the control's
    // own painting is seen.
    content->hide();
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    control->render(&image);
    // For a control without a caption there must be no red at all, although its action has the red
    // icon.
    QCOMPARE(redPixels(image) > 0, icon);
}

// widget() answers only for the hosted kind; the date edits forward the
// calendar popup.
void tst_RibbonButton::inputControlWidget()
{
    // The constructor arguments must reach the hosted widget, here the text and below the
    // orientation of the slider.
    RibbonLabelControl label(QStringLiteral("Zoom"));
    QCOMPARE(label.widget()->text(), QStringLiteral("Zoom"));
    RibbonCheckBoxControl check(QStringLiteral("Ruler"));
    QCOMPARE(check.widget()->text(), QStringLiteral("Ruler"));
    RibbonSliderControl slider(Qt::Vertical);
    QCOMPARE(slider.widget()->orientation(), Qt::Vertical);
    RibbonTimeEditControl time;
    QVERIFY(time.widget());

    RibbonComboBoxControl combo;
    // Puts a widget of another kind in place of the combo box. The content is then present, but
    // widget() must return null instead of a wrongly cast pointer.
    combo.setContentWidget(new QLineEdit);
    QVERIFY(combo.contentWidget());
    QVERIFY(!combo.widget());
    // A date-time edit is not a date edit; a date edit is a date-time edit.
    RibbonDateEditControl date;
    date.setContentWidget(new QDateTimeEdit);
    QVERIFY(!date.widget());
    QVERIFY(!date.calendarPopup());
    // There is no date edit to forward to, so the call must simply return.
    date.setCalendarPopup(true);
    RibbonDateTimeEditControl dateTime;
    // QDateEdit derives from QDateTimeEdit, so the wider control accepts it.
    dateTime.setContentWidget(new QDateEdit);
    QVERIFY(dateTime.widget());

    RibbonDateEditControl popupDate;
    QVERIFY(!popupDate.calendarPopup());
    popupDate.setCalendarPopup(true);
    QVERIFY(popupDate.calendarPopup());
    // Asks the hosted widget itself, so that a value merely remembered by the control would not
    // pass.
    QVERIFY(popupDate.widget()->calendarPopup());
    RibbonDateTimeEditControl popupDateTime;
    popupDateTime.setCalendarPopup(true);
    QVERIFY(popupDateTime.widget()->calendarPopup());
}

// The rightmost column that the button paints when given room to spare, or -1.
static int paintedRight(QWidget *button)
{
    const QSize size = button->size();
    // The extra 200 pixels let a label that is too long run past the normal width, where it would
    // otherwise be clipped and go unnoticed.
    button->resize(size.width() + 200, size.height());
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    button->render(&image);
    // Restored before returning, because the caller still compares with the button's own width.
    button->resize(size);
    // Whatever fills the button's background fills its far end too.
    const QRgb background = image.pixel(image.width() - 1, 0);
    // Goes column by column from the right, so the first pixel that differs from the background
    // gives the answer.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

// Crosses plain and simplified bars, default and large fonts, and rows taller than the buttons.
// The button font is used only for buttons in a bar, so the loose rows leave it at 0.
void tst_RibbonButton::labelBesideIcon_data()
{
    QTest::addColumn<bool>("inBar");
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<int>("pointSize"); // 0: the default font
    // The buttons' own font, smaller than the bar's: rows much taller than
    // the buttons measure; 0: the buttons take the bar's font.
    QTest::addColumn<int>("buttonPointSize");

    QTest::newRow("group") << true << false << 0 << 0;
    QTest::newRow("simplified group") << true << true << 0 << 0;
    QTest::newRow("group, large font") << true << false << 20 << 0;
    QTest::newRow("simplified group, large font") << true << true << 20 << 0;
    QTest::newRow("group, rows taller than the buttons") << true << false << 20 << 7;
    QTest::newRow("simplified group, rows taller than the buttons") << true << true << 20 << 7;
    // A loose button wraps its words by default: only a label under the icon
    // is painted on two lines.
    QTest::newRow("loose button") << false << false << 0 << 0;
    QTest::newRow("loose button, large font") << false << false << 20 << 0;
}

// The label beside the icon is painted after a square as tall as the button:
// the measured width leaves the label its whole advance after that square,
// whether the button keeps its measured height or takes a taller row's.
void tst_RibbonButton::labelBesideIcon()
{
    QFETCH(bool, inBar);
    QFETCH(bool, simplified);
    QFETCH(int, pointSize);
    QFETCH(int, buttonPointSize);

    const QStringList texts = { QStringLiteral("Cut"), QStringLiteral("Underline"), QStringLiteral("Align right"),
                                QStringLiteral("Numbering") };
    // Holds plain pointers in both cases: the group's buttons belong to the bar, the loose ones to
    // the list of unique pointers below.
    QList<RibbonButton *> buttons;
    RibbonBar bar;
    std::vector<std::unique_ptr<RibbonButton>> loose;
    if (inBar) {
        if (pointSize > 0) {
            QFont font = bar.font();
            font.setPointSize(pointSize);
            bar.setFont(font);
        }
        RibbonGroup *group = bar.addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Paragraph"));
        if (buttonPointSize > 0) {
            QFont font = bar.font();
            font.setPointSize(buttonPointSize);
            // Set on the group, so that its buttons measure small while the bar keeps the large
            // font that makes the rows tall.
            group->setFont(font);
        }
        for (const QString &text : texts) {
            QAction *action = group->addAction(squareIcon(), text, Qt::ToolButtonTextBesideIcon);
            auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
            QVERIFY(control);
            buttons.append(qobject_cast<RibbonButton *>(control->widget()));
        }
        bar.setSimplifiedMode(simplified);
        // Wide enough for all four labels. A group squeezed down to small would show icons only,
        // and the style check below would fail.
        bar.resize(1600, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The buttons may become visible some time after the window is exposed; this keeps
        // processing events until they do.
        QTRY_VERIFY(buttons.constFirst()->isVisible());
        // Lets layout work that is still pending finish, so that the sizes read below are final.
        QTest::qWait(50);
    } else {
        for (const QString &text : texts) {
            loose.push_back(std::make_unique<RibbonButton>());
            RibbonButton *button = loose.back().get();
            button->setIcon(squareIcon());
            button->setText(text);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            QVERIFY(button->wordWrap());
            if (pointSize > 0) {
                QFont font = button->font();
                font.setPointSize(pointSize);
                button->setFont(font);
            }
            // A loose button has no layout, so it is given exactly the size it asked for; that is
            // the size under test.
            button->resize(button->sizeHint());
            buttons.append(button);
        }
    }

    for (RibbonButton *button : std::as_const(buttons)) {
        // The casts above can yield null, so each pointer is checked before use.
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(!inBar || button->isVisible());
        // For a button 30 high with a 16 pixel icon the label starts at 30. A label with an
        // advance of 50 then needs a button at least 80 wide.
        const int square = std::max(button->height(), button->iconSize().width());
        const int advance = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(button->width() - square >= advance,
                 qPrintable(QStringLiteral("%1: %2 wide, %3 high, label %4")
                                .arg(button->text())
                                .arg(button->width())
                                .arg(button->height())
                                .arg(advance)));
        // Painted with room to spare, the label still ends inside the button.
        const int right = paintedRight(button);
        // Something must be painted beyond the square, or no label was drawn. This also rules out
        // the -1 of an empty image, which would pass the next check.
        QVERIFY(right > square);
        QVERIFY2(right < button->width(),
                 qPrintable(
                     QStringLiteral("%1: painted to %2, %3 wide").arg(button->text()).arg(right).arg(button->width())));
    }
}

void tst_RibbonButton::labelOnOneLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("twoLines");
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << false;
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << false;
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << true;
}

// Word wrap on: only a label under the icon is measured (and painted) on two
// lines; any other is as wide as its whole text.
void tst_RibbonButton::labelOnOneLine()
{
    QFETCH(int, style);
    QFETCH(bool, twoLines);
    RibbonButton button;
    button.setIcon(squareIcon());
    // Several words, so that there is a place to break the line; a single word would measure the
    // same with wrap on and off.
    button.setText(QStringLiteral("Paste as plain text"));
    button.setToolButtonStyle(Qt::ToolButtonStyle(style));
    QVERIFY(button.wordWrap());
    // Taken with wrap on, before the flag is cleared. The second hint must be measured anew, or
    // the row for text under the icon would find equal widths.
    const QSize wrapped = button.sizeHint();
    button.setWordWrap(false);
    const QSize single = button.sizeHint();
    // Narrower with wrap on exactly when the style breaks the label into two lines.
    QCOMPARE(wrapped.width() < single.width(), twoLines);
    if (!twoLines) {
        // For the other styles the flag must not change the height either.
        QCOMPARE(wrapped, single);
        QVERIFY(single.width() >= QFontMetrics(button.font()).horizontalAdvance(button.text()));
    }
}

// Supplies a main() that creates the QApplication before any test runs, as the widgets and pixmaps
// need. The moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_RibbonButton)
#include "tst_ribbonbutton.moc"
