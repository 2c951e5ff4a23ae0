// SPDX-License-Identifier: MIT
// The built-in design styles: their two stored forms say the same, a damaged
// document is refused whole, the documents hold the names, themes, colours
// and states the styles and the element vocabulary ask for, text stays
// readable on its surface, and the theme property behaves.
#include <ZarvelStyle/microsoft365style.h>
#include <ZarvelStyle/windowsuistyle.h>
#include <windowsuistyle_p.h>

#include <ZarvelBase/xmlstream.h>
#include <ZarvelFastInfoset/fastinfosetstreamreader.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qresource.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qpushbutton.h>

#include <cmath>
#include <memory>

namespace
{

// The packed forms. Removing the last letter gives the path of the plain XML form, which is how
// the tests below reach it with chopped(1).
const QString windowsUIDocument = QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq");
const QString microsoft365Document = QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq");

// The top-level component names each document must hold, as the styles'
// documentation lists them.
const char *const windowsUINames[] = {
    "ArrowButtonLeft", "ArrowButtonRight", "CheckBoxIndicator", "ColumnFilterButton", "ComboBoxPicker",
    "CommandButton", "CommandButtonVertical", "ControlAsset", "ControlBase", "ControlContent", "DockTitleBarButton",
    "DockWidgetButton", "FocusRect", "ListCheckBoxIndicator", "MenuCheckBoxIndicator", "MoreButton", "Qt / CheckBox",
    "Qt / ComboBox", "Qt / CommandButton", "Qt / Dialog", "Qt / DockWidgetFrame", "Qt / DockWidgetTitleBar",
    "Qt / GroupBox", "Qt / HeaderSection", "Qt / HeaderSection[:first]", "Qt / HeaderSection[:last]",
    "Qt / HeaderSection[:middle]", "Qt / HeaderSection[:single]", "Qt / HeaderView", "Qt / Label", "Qt / LineEdit",
    "Qt / LineEdit[:flat]", "Qt / ListView", "Qt / ListViewItem", "Qt / ListViewItem[:first]",
    "Qt / ListViewItem[:last]", "Qt / ListViewItem[:middle]", "Qt / ListViewItem[:single]", "Qt / ListViewItem-Card",
    "Qt / ListViewRow", "Qt / ListViewRow[:single]", "Qt / MDIControls", "Qt / MainWindow", "Qt / Menu",
    "Qt / MenuBar", "Qt / MenuBarItem", "Qt / MenuItem", "Qt / MenuItem-Separator", "Qt / MenuScrollerDown",
    "Qt / MenuScrollerUp", "Qt / Panel", "Qt / ProgressBar", "Qt / ProgressBar-Lite", "Qt / PushButton",
    "Qt / PushButton[:accent]", "Qt / PushButton[:flat]", "Qt / RadioButton", "Qt / RubberBand", "Qt / ScrollArea",
    "Qt / ScrollBar", "Qt / ScrollBar-Lite", "Qt / Slider", "Qt / SpinBox", "Qt / Splitter", "Qt / StackedPanel",
    "Qt / StatusBar", "Qt / StatusBarItem", "Qt / Tab", "Qt / TabBar", "Qt / TabPanel", "Qt / TableView",
    "Qt / ToolBar", "Qt / ToolBox", "Qt / ToolBoxItem", "Qt / ToolButton", "Qt / ToolButton-Separator",
    "Qt / ToolButton[:flat]", "Qt / ToolButton[:text-under-icon]", "Qt / TreeBranch", "Qt / Window-MDI",
    "Zarvel / RibbonBarFrame", "Zarvel / RibbonButton", "Zarvel / RibbonStatusBarItem",
    "Zarvel / RibbonSystemButton", "Zarvel / RibbonTab", "Zarvel / RibbonTabBar", "Zarvel / ToggleSwitch",
    "Zarvel / ToggleSwitch[:text-align-left]", "RadioButtonIndicator", "RibbonButtonMenu", "ScrollBarButton",
    "ScrollBarSlider", "ScrollBarSliderLite", "SliderHandle", "SortIndicator", "SpinButtonDown", "SpinButtonUp",
    "TabCloseButton", "ToggleSwitchIndicator", "ToolButtonMenu", "WindowTitleBarButton", "WindowTitleBarButtonMDI",
};

// The list must match the document's top-level components exactly, with none left out or added.
// Its order is free, as topLevelNames() sorts both sides.
const char *const microsoft365Names[] = {
    "ComboBoxPicker", "Core / ArrowButtonLeft", "Core / ArrowButtonRight", "Core / CheckBoxIndicator",
    "Core / ColumnFilterButton", "Core / ColumnMenuButton", "Core / CommandButton", "Core / CommandButtonVertical",
    "Core / DockWidgetTitleBarCloseButton", "Core / DockWidgetTitleBarFloatButton", "Core / ListCheckBoxIndicator",
    "Core / MDIControls / Normal", "Core / MenuCheckBoxIndicator", "Core / MoreButton",
    "Core / RadioButtonIndicator", "Core / RibbonButtonMenu", "Core / ScrollBarButtonDown",
    "Core / ScrollBarButtonUp", "Core / ScrollBarSlider", "Core / ScrollBarSliderLite", "Core / SliderHandle",
    "Core / SortIndicator", "Core / SpinButtonDown", "Core / SpinButtonUp", "Core / TabCloseButton",
    "Core / ToggleSwitchIndicator", "Core / ToolButtonMenu", "Core / WindowTitleBarButton / Back",
    "Core / WindowTitleBarButton / Close", "Core / WindowTitleBarButton / DarkMode",
    "Core / WindowTitleBarButton / Help", "Core / WindowTitleBarButton / Maximize",
    "Core / WindowTitleBarButton / Minimize", "Core / WindowTitleBarButton / Settings",
    "Core / WindowTitleBarButtonMDI / Close", "Core / WindowTitleBarButtonMDI / Help",
    "Core / WindowTitleBarButtonMDI / Maximize", "Core / WindowTitleBarButtonMDI / Minimize",
    "Core / WindowTitleBarButtonMDI / Normal", "Primitive / NoiseAsset", "Qt / CheckBox", "Qt / ComboBox",
    "Qt / CommandButton", "Qt / CommandButton[:accent]", "Qt / CommandButton[:flat]", "Qt / Dialog",
    "Qt / DockWidgetFrame", "Qt / DockWidgetTitleBar", "Qt / GroupBox", "Qt / HeaderSection",
    "Qt / HeaderSection[:first]", "Qt / HeaderSection[:last]", "Qt / HeaderSection[:middle]",
    "Qt / HeaderSection[:single]", "Qt / HeaderView", "Qt / Label", "Qt / LineEdit", "Qt / LineEdit[:flat]",
    "Qt / ListView", "Qt / ListViewItem", "Qt / ListViewItem[:first]", "Qt / ListViewItem[:last]",
    "Qt / ListViewItem[:middle]", "Qt / ListViewItem[:single]", "Qt / ListViewItem-Card", "Qt / ListViewRow",
    "Qt / MDIControls", "Qt / MainWindow", "Qt / Menu", "Qt / MenuBar", "Qt / MenuBarItem", "Qt / MenuItem",
    "Qt / MenuItem-Separator", "Qt / MenuScrollerDown", "Qt / MenuScrollerUp", "Qt / Panel", "Qt / ProgressBar",
    "Qt / ProgressBar-Lite", "Qt / PushButton", "Qt / PushButton[:accent]", "Qt / PushButton[:flat]",
    "Qt / RadioButton", "Qt / RubberBand", "Qt / ScrollArea", "Qt / ScrollBar", "Qt / ScrollBar-Lite",
    "Qt / SizeGrip", "Qt / Slider", "Qt / SpinBox", "Qt / Splitter", "Qt / StackedPanel", "Qt / StatusBar",
    "Qt / StatusBarItem", "Qt / StyledPanel", "Qt / Tab", "Qt / TabBar", "Qt / TabPanel", "Qt / TableView",
    "Qt / ToolBar", "Qt / ToolBox", "Qt / ToolBoxItem", "Qt / ToolButton", "Qt / ToolButton-Separator",
    "Qt / ToolButton[:text-under-icon]", "Qt / Tooltip", "Qt / TreeBranch", "Qt / Window-MDI",
    "Zarvel / GridHeaderSection", "Zarvel / GridHeaderSection[:first]", "Zarvel / GridHeaderSection[:last]",
    "Zarvel / GridHeaderSection[:middle]", "Zarvel / GridHeaderSection[:single]", "Zarvel / RibbonBarFrame",
    "Zarvel / RibbonButton", "Zarvel / RibbonContextualTab", "Zarvel / RibbonGroupReduced", "Zarvel / RibbonKeyTip",
    "Zarvel / RibbonQuickAccessBar", "Zarvel / RibbonSystemButton", "Zarvel / RibbonSystemMenu",
    "Zarvel / RibbonTab", "Zarvel / RibbonTabBar", "Zarvel / ToggleSwitch",
    "Zarvel / ToggleSwitch[:text-align-left]", "Zarvel / ToolCustomizeButton",
};

// A file that cannot be opened gives an empty array. formsAgree() notices that by the missing
// leading bytes, and refusesDamaged() by the size.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One item of a document as both readers see it.
QString describe(const IXmlStreamReader &reader)
{
    // The token type leads the text, so an element and a piece of text with the same content still
    // differ. A start element reads like "4 Color name=... uid=...".
    QString out = QString::number(int(reader.tokenType()));
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement: {
        out += QLatin1Char(' ') + reader.name().toString();
        QStringList attributes;
        for (const QXmlStreamAttribute &a : reader.attributes())
            attributes.append(a.qualifiedName().toString() + QLatin1Char('=') + a.value().toString());
        // The order of attributes carries no meaning in XML, so it must not count as a difference
        // between the two readers.
        attributes.sort();
        out += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
        break;
    }
    case QXmlStreamReader::EndElement: out += QLatin1Char(' ') + reader.name().toString(); break;
    case QXmlStreamReader::Characters: out += QLatin1Char(' ') + reader.text().toString(); break;
    // Other token types are compared by their number alone.
    default: break;
    }
    return out;
}

// Every item except whitespace between elements, in order; empty when the
// reader fails.
QStringList items(IXmlStreamReader &reader)
{
    QStringList out;
    while (!reader.atEnd()) {
        reader.readNext();
        // A failed read discards what was gathered so far, so a partly read document cannot pass
        // for a short one. The size checks in formsAgree() then fail.
        if (reader.hasError())
            return {};
        // Skips what says nothing about the content: the start of the document, comments, and the
        // indentation between elements of the plain form.
        if (reader.tokenType() == QXmlStreamReader::StartDocument || reader.tokenType() == QXmlStreamReader::Comment
            || (reader.tokenType() == QXmlStreamReader::Characters && reader.isWhitespace()))
            continue;
        out.append(describe(reader));
    }
    return out;
}

// The plain XML as a tree, read without the code under test.
struct Node
{
    QString tag;
    QHash<QString, QString> attributes;
    QString text;
    QList<Node> children;

    QString name() const { return attributes.value(QStringLiteral("name")); }
    // Looks at direct children only and returns the first with this tag, or null. The pointer
    // refers into this node's list, so it is valid only while the node lives and the list stays
    // unchanged.
    const Node *child(const QString &t) const
    {
        for (const Node &c : children) {
            if (c.tag == t)
                return &c;
        }
        return nullptr;
    }
};

// Expects the reader to stand on a start element and leaves it on the matching end element. That
// lets the recursive call return in the middle of the parent's loop, which then goes on with the
// next sibling. After a syntax error atEnd() becomes true and the recursion unwinds with a partial
// tree, so the caller has to ask hasError().
Node parse(QXmlStreamReader &reader)
{
    Node node;
    node.tag = reader.name().toString();
    for (const QXmlStreamAttribute &a : reader.attributes())
        node.attributes.insert(a.qualifiedName().toString(), a.value().toString());
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            node.children.append(parse(reader));
        else if (reader.isCharacters() && !reader.isWhitespace())
            node.text += reader.text();
        else if (reader.isEndElement())
            break;
    }
    return node;
}

// Read once per document: the checks below all look at the same trees.
const Node &parseDocument(const QString &path)
{
    // Lives as long as the program and is shared by the tests, which must not change the trees.
    // The returned reference points into this hash, and a later insertion may move its nodes, so
    // use the reference before asking for another document.
    static QHash<QString, Node> parsed;
    auto it = parsed.find(path);
    if (it == parsed.end()) {
        const QByteArray bytes = readAll(path);
        QXmlStreamReader reader(bytes);
        // Moves past the prolog to the root element, where parse() expects to start.
        reader.readNextStartElement();
        Node root = parse(reader);
        // A document that cannot be read is kept as an empty node. Its tag is empty and it has no
        // children, so the checks on it fail instead of working on half a tree.
        it = parsed.insert(path, reader.hasError() ? Node() : root);
    }
    return *it;
}

// Follows the fixed path Root, Children, Components, Children. If a step is missing the list is
// empty, which the callers see as a missing component or a wrong count.
QList<Node> topComponents(const Node &document)
{
    const Node *root = document.child(QStringLiteral("Root"));
    const Node *children = root != nullptr ? root->child(QStringLiteral("Children")) : nullptr;
    const Node *components = children != nullptr ? children->child(QStringLiteral("Components")) : nullptr;
    const Node *list = components != nullptr ? components->child(QStringLiteral("Children")) : nullptr;
    return list != nullptr ? list->children : QList<Node>();
}

// Compares the whole name and returns the first match, or null. The pointer refers into the list
// passed in, so the caller has to keep that list while using it.
const Node *findComponent(const QList<Node> &components, const QString &name)
{
    for (const Node &c : components) {
        if (c.name() == name)
            return &c;
    }
    return nullptr;
}

// Keeps the document's order, on which parts() relies when it looks at the first state. The
// pointers refer into the component.
QList<const Node *> states(const Node &component)
{
    QList<const Node *> out;
    if (const Node *list = component.child(QStringLiteral("States"))) {
        for (const Node &s : list->children)
            out.append(&s);
    }
    return out;
}

QStringList stateNames(const Node &component)
{
    QStringList out;
    for (const Node *s : states(component))
        out.append(s->name());
    return out;
}

// The shapes of a state or group, nested components included but not their
// own insides.
void collect(const Node &container, QList<const Node *> &out)
{
    // A container without children ends the recursion here.
    const Node *list = container.child(QStringLiteral("Children"));
    if (list == nullptr)
        return;
    for (const Node &c : list->children) {
        out.append(&c);
        // A nested component is listed itself but not entered. The shapes in its states belong to
        // it, and one that shares a name with a part of the outer component would otherwise be
        // taken for that part.
        if (c.tag != QLatin1String("Component"))
            collect(c, out);
    }
}

QList<const Node *> shapes(const Node &state)
{
    QList<const Node *> out;
    collect(state, out);
    return out;
}

// The state names the style tells apart, by the words it looks for.
bool hasStateWith(const QStringList &names, const QString &word)
{
    // A word matches anywhere in a name, with case counting, so "Hover" also finds a state that
    // combines it with another word. A caller that needs the exact name has to compare it itself,
    // as textReadable() does.
    for (const QString &n : names) {
        if (n.contains(word))
            return true;
    }
    return false;
}

QColor colorOf(const QString &text)
{
    // Text that is not a colour gives an invalid QColor, which fillOf in textReadable() rejects.
    return QColor::fromString(text);
}

double luminance(const QColor &c)
{
    // Relative luminance as WCAG defines it: each sRGB channel is made linear first, with a
    // straight piece near black, and then weighted by how bright it appears. The weights add up to
    // 1, so black gives 0 and white gives 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    // The WCAG contrast ratio. The lighter colour goes on top, so the order of the arguments does
    // not matter. Equal colours give 1, and black with white gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Counts how often the style is asked to polish a widget, which is how themeSwitchRepolishes()
// sees a theme change reach its button. Overriding one polish() hides the base class's other
// overloads, so the using declaration brings them back; the test needs the one for palettes.
class CountingMicrosoft365Style : public Microsoft365Style
{
public:
    int polishes = 0;
    void polish(QWidget *widget) override
    {
        ++polishes;
        Microsoft365Style::polish(widget);
    }
    using Microsoft365Style::polish;
};

// Takes the constructor that receives a private object, the way a subclass with its own private
// data would. settings() uses it to show which defaults this path shares with a plain
// WindowsUIStyle and which it does not.
class DerivedWindowsUIStyle : public WindowsUIStyle
{
public:
    DerivedWindowsUIStyle()
        : WindowsUIStyle(*new WindowsUIStylePrivate)
    {
    }
};

} // namespace

// Checks the documents first and the styles that load them after that. formsAgree() compares the
// packed and the plain form item by item. The content tests then read only the plain form, as Node
// trees from parseDocument(), and look up components, their states and the shapes in them by name.
// They do not go through the styles' own readers, so a mistake there cannot hide one in the data.
// The remaining tests load styles and look at refusals, defaults and theme changes.
class tst_BuiltinStyles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formsAgree_data();
    void formsAgree();
    void storedAsTold();
    void refusesDamaged_data();
    void refusesDamaged();
    void themesColoursFontsImages();
    void topLevelNames_data();
    void topLevelNames();
    void parts_data();
    void parts();
    void vocabularyParts_data();
    void vocabularyParts();
    void textReadable();
    void settings();
    void themeProperty();
    void themeSwitchRepolishes();
    void themeByName();
};

void tst_BuiltinStyles::formsAgree_data()
{
    QTest::addColumn<QString>("packed");
    QTest::addRow("Windows UI") << windowsUIDocument;
    QTest::addRow("Microsoft 365") << microsoft365Document;
}

void tst_BuiltinStyles::formsAgree()
{
    QFETCH(QString, packed);
    // Turns a path that ends in ".designq" into the one that ends in ".design".
    const QString plain = packed.chopped(1);
    const QByteArray plainBytes = readAll(plain);
    const QByteArray packedBytes = readAll(packed);
    // The leading bytes show that the two resources really are in different forms. If both held
    // the same form, the comparison below would prove nothing.
    QVERIFY(plainBytes.startsWith("<?xml"));
    QVERIFY(packedBytes.startsWith(QByteArrayLiteral("\xE0\x00\x00\x01")));
    // The readers pull from these buffers while items() runs. Each buffer is declared before its
    // reader and so outlives it.
    QBuffer plainDevice;
    plainDevice.setData(plainBytes);
    plainDevice.open(QIODevice::ReadOnly);
    XmlStreamReader xml(&plainDevice);
    QBuffer packedDevice;
    packedDevice.setData(packedBytes);
    packedDevice.open(QIODevice::ReadOnly);
    FastInfosetStreamReader fastInfoset(&packedDevice);
    const QStringList a = items(xml);
    const QStringList b = items(fastInfoset);
    // A reader that fails yields an empty list, and two empty lists would agree. The lower bound
    // rules that out, and the comparison of sizes passes it on to the packed form.
    QVERIFY(a.size() > 1000);
    QCOMPARE(b.size(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Stops at the first item that differs, because one slip would make the items after it
        // differ too. Both texts are cut to 200 characters to keep the message readable when an
        // attribute holds a whole image.
        if (a.at(i) != b.at(i))
            QFAIL(qPrintable(QStringLiteral("item %1: %2 / %3").arg(i).arg(a.at(i).left(200), b.at(i).left(200))));
    }
}

void tst_BuiltinStyles::storedAsTold()
{
    // The packed forms are stored differently: one is compressed by the resource system and the
    // other is kept as it is. Reading through QFile hides that, so it takes QResource to see it.
    QCOMPARE(QResource(windowsUIDocument).compressionAlgorithm(), QResource::ZstdCompression);
    QCOMPARE(QResource(microsoft365Document).compressionAlgorithm(), QResource::NoCompression);
    // Both forms of each document have to be present, as the tests here and formsAgree() read
    // both.
    for (const QString &path : { windowsUIDocument, microsoft365Document }) {
        QVERIFY2(QResource(path).isValid(), qPrintable(path));
        QVERIFY2(QResource(path.chopped(1)).isValid(), qPrintable(path));
    }
}

// A damaged document loads nothing: the style is left without one and says
// why.
void tst_BuiltinStyles::refusesDamaged_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("damage");
    // Six kinds of damage for two forms, less the combination skipped below, make 11 rows.
    for (const QString &source : { windowsUIDocument, windowsUIDocument.chopped(1) }) {
        const char *form = source.endsWith(QLatin1Char('q')) ? "packed" : "plain";
        for (const char *damage : { "half", "last bytes", "head only", "overwritten middle", "trailing octets",
                                    "document twice" }) {
            // Not a test of the packed form: 0xFF there is a double
            // terminator, and a run of them can close every open element
            // and the document itself, leaving a shorter document that is
            // sound; whether it does depends on where the middle falls.
            if (qstrcmp(form, "packed") == 0 && qstrcmp(damage, "overwritten middle") == 0)
                continue;
            QTest::addRow("%s, %s", form, damage) << source << QString::fromLatin1(damage);
        }
    }
}

void tst_BuiltinStyles::refusesDamaged()
{
    QFETCH(QString, source);
    QFETCH(QString, damage);
    QByteArray bytes = readAll(source);
    // Makes sure that a real document was read. With empty input the style would refuse the file
    // for a different reason than the damage under test.
    QVERIFY(bytes.size() > 1000);
    // Each branch makes a different break. Cutting in half leaves elements open, dropping three
    // bytes spoils only the very end, four bytes keep no more than the start of the header, and
    // the two appending cases leave a complete document with something after it. The last branch
    // serves "overwritten middle", so a new kind of damage needs its own branch before it.
    if (damage == QLatin1String("half"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("last bytes"))
        bytes.chop(3);
    else if (damage == QLatin1String("head only"))
        bytes.truncate(4);
    else if (damage == QLatin1String("trailing octets"))
        bytes.append("\x01\x02<", 3);
    else if (damage == QLatin1String("document twice"))
        bytes.append(QByteArray(bytes));
    else
        bytes.replace(bytes.size() / 2, 64, QByteArray(64, '\xff'));
    // loadDesign() is given a path, so the damaged bytes go into a real file. The directory and
    // its content are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.designq"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered; otherwise the style could read a file shorter
    // than intended and refuse it for that.
    file.close();

    WindowsUIStyle style;
    // The style starts with its built-in document loaded. This makes the check for an empty name
    // further down meaningful, since there was a theme to lose.
    QCOMPARE(style.themeName(), QStringLiteral("Light Theme"));
    QVERIFY(!style.loadDesign(path));
    QVERIFY(!style.errorString().isEmpty());
    // For the packed form with extra bytes, the message has to name that very problem. It shows
    // that the document was read to its end and refused for what came after it.
    if (source.endsWith(QLatin1Char('q')) && damage.startsWith(QLatin1String("trailing")))
        QVERIFY2(style.errorString().contains(QLatin1String("follow the end")), qPrintable(style.errorString()));
    // Nothing of the refused document, nor of the one before, is left.
    QVERIFY2(style.themeName().isEmpty(), qPrintable(style.themeName()));
    // Painting has to survive a style that holds no document. No pixels are compared; it is enough
    // that render() returns. The button is declared after the style and so is destroyed before it,
    // as setStyle() on a widget does not take ownership.
    QPushButton button(QStringLiteral("Text"));
    button.setStyle(&style);
    button.resize(100, 30);
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    button.render(&image);
    // The theme cannot change on a style without a document.
    style.setTheme(WindowsUIStyle::Dark);
    QVERIFY(style.themeName().isEmpty());
}

void tst_BuiltinStyles::themesColoursFontsImages()
{
    // What one document is expected to hold: its themes in order, the number of colours with the
    // pattern their names follow, its fonts, and a few colours that must be present by name.
    struct Expected
    {
        QString path;
        QStringList themes;
        int colours;
        QRegularExpression colourName;
        QStringList fonts;
        QStringList requiredColours;
    };
    // In both documents the first theme listed is the one a new style reports in themeProperty():
    // light for Windows UI, dark for Microsoft 365. The spelling "Inative" is part of the Windows
    // UI document, so the pattern allows it and the required list asks for it; changing it here
    // alone would fail the test. The two documents also write their colour names differently, one
    // with spaces around the slashes and one without.
    const QList<Expected> documents = {
        { windowsUIDocument.chopped(1),
          { QStringLiteral("Light Theme"), QStringLiteral("Dark Theme") },
          43,
          QRegularExpression(QStringLiteral("^Palette / [A-Za-z]+ / (Active|Inactive|Disabled|Inative)$")),
          { QStringLiteral("Application") },
          { QStringLiteral("Palette / Button / Inative"), QStringLiteral("Palette / Window / Active") } },
        { microsoft365Document.chopped(1),
          { QStringLiteral("Dark Theme / Qt"), QStringLiteral("Light Theme / Qt") },
          60,
          QRegularExpression(QStringLiteral("^Palette/[A-Za-z]+/(Active|Inactive|Disabled)$")),
          {},
          { QStringLiteral("Palette/Black/Active"), QStringLiteral("Palette/White/Active"),
            QStringLiteral("Palette/Text/Active") } },
    };
    for (const Expected &e : documents) {
        const Node &document = parseDocument(e.path);
        // A document that could not be read arrives as an empty node and is stopped here by its
        // empty tag.
        QCOMPARE(document.tag, QStringLiteral("DesignDocument"));
        QCOMPARE(document.attributes.value(QStringLiteral("version")), QStringLiteral("1.0"));
        const Node *themes = document.child(QStringLiteral("Themes"));
        QVERIFY(themes != nullptr);
        QStringList themeNames, colours, fonts;
        // Themes, colours and fonts are siblings in one list and are sorted apart by tag.
        for (const Node &n : themes->children) {
            if (n.tag == QLatin1String("Theme"))
                themeNames.append(n.name());
            else if (n.tag == QLatin1String("Color"))
                colours.append(n.name());
            else if (n.tag == QLatin1String("Font"))
                fonts.append(n.name());
            // One value per theme, else the other theme falls back.
            if (n.tag == QLatin1String("Color") || n.tag == QLatin1String("Font"))
                QCOMPARE(n.children.size(), e.themes.size());
        }
        // Compares the order as well as the names.
        QCOMPARE(themeNames, e.themes);
        QCOMPARE(colours.size(), e.colours);
        // A set drops duplicates, so equal sizes mean that no colour name occurs twice.
        QCOMPARE(QSet<QString>(colours.begin(), colours.end()).size(), colours.size());
        for (const QString &c : colours)
            QVERIFY2(e.colourName.match(c).hasMatch(), qPrintable(c));
        for (const QString &c : e.requiredColours)
            QVERIFY2(colours.contains(c), qPrintable(c));
        QCOMPARE(fonts, e.fonts);
        const Node *resources = document.child(QStringLiteral("Resources"));
        QVERIFY(resources != nullptr);
        // Each document carries four images, stored as base64 text in an attribute.
        QCOMPARE(resources->children.size(), 4);
        for (const Node &r : resources->children) {
            QCOMPARE(r.attributes.value(QStringLiteral("format")), QStringLiteral("Image"));
            // The image is decoded in full, so text that was cut short or garbled shows up as a
            // null image. QImage finds the file format from the data itself.
            const QImage image = QImage::fromData(
                QByteArray::fromBase64(r.attributes.value(QStringLiteral("content")).toLatin1()));
            QVERIFY2(!image.isNull(), qPrintable(r.name()));
        }
    }
}

void tst_BuiltinStyles::topLevelNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QStringList win, m365;
    // The name tables are plain C strings, turned into lists here so that the test can sort and
    // compare them.
    for (const char *n : windowsUINames)
        win.append(QString::fromUtf8(n));
    for (const char *n : microsoft365Names)
        m365.append(QString::fromUtf8(n));
    QTest::addRow("Windows UI") << windowsUIDocument.chopped(1) << win;
    QTest::addRow("Microsoft 365") << microsoft365Document.chopped(1) << m365;
}

void tst_BuiltinStyles::topLevelNames()
{
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    const QList<Node> components = topComponents(parseDocument(path));
    QStringList found;
    for (const Node &c : components) {
        // Besides the name, each entry has to be a component with at least one state. parts()
        // counts on that when it looks at the first state.
        QCOMPARE(c.tag, QStringLiteral("Component"));
        found.append(c.name());
        QVERIFY2(!states(c).isEmpty(), qPrintable(c.name()));
    }
    // Checked before the names because a wrong count is the quicker hint that a component was
    // added or dropped.
    QCOMPARE(found.size(), names.size());
    // The order in the document is free, so both lists are sorted before they are compared.
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    QCOMPARE(found, names);
}

// For each component the style paints from: the states it tells apart and
// the parts it shows, hides, fills or measures. Parts given as "[X]*" must be
// nested components with the states after the colon.
void tst_BuiltinStyles::parts_data()
{
    QTest::addColumn<QString>("document");
    // Each row for both documents, except where a document has no such
    // component (given by name below).
    const QString windowsUI = windowsUIDocument.chopped(1);
    const QString microsoft365 = microsoft365Document.chopped(1);
    // These two sets and the grid headers below name the components that only one document has.
    // The loop at the end uses them to decide which documents a row is checked against. A
    // component that comes to exist in both has to leave its set, or the second document goes
    // unchecked.
    const QSet<QString> windowsUIOnly = { QStringLiteral("Qt / ToolButton[:flat]"),
                                          QStringLiteral("Zarvel / RibbonStatusBarItem") };
    const QSet<QString> microsoft365Only = {
        QStringLiteral("Qt / CommandButton[:accent]"), QStringLiteral("Qt / CommandButton[:flat]"),
        QStringLiteral("Qt / StyledPanel"), QStringLiteral("Qt / Tooltip"), QStringLiteral("Qt / SizeGrip"),
        QStringLiteral("Zarvel / RibbonContextualTab"), QStringLiteral("Zarvel / RibbonKeyTip"),
        QStringLiteral("Zarvel / RibbonQuickAccessBar"), QStringLiteral("Zarvel / RibbonSystemMenu"),
        QStringLiteral("Zarvel / RibbonGroupReduced"), QStringLiteral("Zarvel / ToolCustomizeButton"),
    };
    const QStringList gridHeaders = { QStringLiteral("Zarvel / GridHeaderSection"),
                                      QStringLiteral("Zarvel / GridHeaderSection[:first]"),
                                      QStringLiteral("Zarvel / GridHeaderSection[:last]"),
                                      QStringLiteral("Zarvel / GridHeaderSection[:middle]"),
                                      QStringLiteral("Zarvel / GridHeaderSection[:single]") };
    // Rows are gathered here first, because most of them end up in the test table twice, once per
    // document.
    struct Row
    {
        QByteArray tag;
        QString component;
        QStringList states, parts;
    };
    QList<Row> rows;
    // row(tag...) << component << states << parts, as QTest's rows read.
    struct Adder
    {
        // Collects one row through the << chain. The operators return a reference to the same
        // object, so the chain fills a single Row.
        QList<Row> *rows;
        Row row;
        // Tells the two lists apart: the first QStringList in the chain is the states, the second
        // is the parts. A row that has no states to check must therefore still pass an empty list
        // before its parts.
        bool statesGiven = false;
        Adder &operator<<(const QString &v)
        {
            row.component = v;
            return *this;
        }
        Adder &operator<<(const QStringList &v)
        {
            (statesGiven ? row.parts : row.states) = v;
            statesGiven = true;
            return *this;
        }
        // The temporary made by row() lives until the end of the statement, and its destructor
        // then stores the finished row. row() returns it without a copy; a copy would be destroyed
        // as well and add the row a second time.
        ~Adder() { rows->append(row); }
    };
    const auto row = [&rows](const char *format, auto... args) {
        return Adder{ &rows, Row{ QString::asprintf(format, args...).toUtf8(), {}, {}, {} } };
    };
    // States shared by the push, tool and ribbon buttons, which can be checked. Command buttons
    // get a list without "Checked" further down.
    const QStringList button = { "Default", "Hover", "Pressed", "Disabled", "Checked" };
    const QStringList indicator = { "Checked", "PartiallyChecked", "Hover", "Pressed", "Disabled" };
    // Name endings for a section's place among its neighbours. The empty one stands for the
    // component without an ending.
    const QStringList position = { "", "[:first]", "[:last]", "[:middle]", "[:single]" };
    for (const char *variant : { "", "[:accent]", "[:flat]" })
        row("push button%s", variant)
            << QStringLiteral("Qt / PushButton") + QLatin1String(variant) << button
            << QStringList{ "[:text]", "[:icon]", "[Icon]", "[MenuArrow]", "[Focus]", "[Content]" };
    row("command button") << QStringLiteral("Qt / CommandButton") << QStringList{ "Default", "Hover",
                                                                                            "Pressed", "Disabled" }
                                    << QStringList{ "[:text]", "[:description]", "[Icon]", "[Focus]" };
    // These controls share one form, so they are asked only for the indicator states that they
    // have in common.
    for (const char *name : { "Qt / CheckBox", "Qt / RadioButton", "Zarvel / ToggleSwitch",
                              "Zarvel / ToggleSwitch[:text-align-left]" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default", "Disabled" }
                                  << QStringList{ "[CheckIndicator]*Checked,Hover,Pressed,Disabled", "[Content]",
                                                  "[:text]", "[Focus]" };
    // A second row for the check box with the full set of indicator states, including the partly
    // checked one that a radio button or switch is not asked for. The empty list means that the
    // component's own states are not checked again.
    row("check box indicator") << QStringLiteral("Qt / CheckBox") << QStringList()
                                         << QStringList{ "[CheckIndicator]*" + indicator.join(QLatin1Char(',')) };
    for (const char *name : { "Qt / LineEdit", "Qt / LineEdit[:flat]" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default", "Hover", "Disabled" }
                                  << QStringList{ "[Base]", "[Focus]", "[Text]" };
    row("spin box") << QStringLiteral("Qt / SpinBox") << QStringList{ "Default", "Disabled" }
                              << QStringList{ "[Up]*Hover,Pressed,Disabled", "[Down]*Hover,Pressed,Disabled",
                                              "[Text]" };
    row("combo box") << QStringLiteral("Qt / ComboBox")
                               << QStringList{ "Default", "Hover", "Pressed", "Disabled" }
                               << QStringList{ "[Icon]", "[Text]", "[MenuArrow]" };
    for (const char *name : { "Qt / ScrollBar", "Qt / ScrollBar-Lite" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default", "Hover", "Disabled" }
                                  << QStringList{ "[Groove]", "[Slider]*Hover,Pressed" };
    // The buttons at the ends are asked only of the full scroll bar here, which is why they are
    // not in the loop above that also covers the Lite one.
    row("scroll bar buttons") << QStringLiteral("Qt / ScrollBar") << QStringList()
                                        << QStringList{ "[Up]*Hover,Pressed", "[Down]*Hover,Pressed" };
    row("slider") << QStringLiteral("Qt / Slider") << QStringList{ "Default", "Hover", "Disabled" }
                            << QStringList{ "[Groove]", "[Slider]*Hover,Pressed,Disabled", "[Progress]", "[Down]" };
    for (const char *name : { "Qt / ProgressBar", "Qt / ProgressBar-Lite" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default" }
                                  << QStringList{ "[Groove]", "[Progress]", "[:text]" };
    row("tab") << QStringLiteral("Qt / Tab") << QStringList{ "Default", "Hover", "Selected", "Disabled" }
                         << QStringList{ "[Icon]", "[Selection]", "[Close]*Hover,Pressed", "[Focus]", "[:text]" };
    row("tab bar") << QStringLiteral("Qt / TabBar") << QStringList{ "Default" }
                             << QStringList{ "[Left]*Hover,Pressed", "[Right]*Hover,Pressed" };
    row("tab panel") << QStringLiteral("Qt / TabPanel") << QStringList{ "Default" }
                               << QStringList{ "[ContentFrame]" };
    for (const char *name : { "Qt / Menu", "Qt / MenuBar" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default" }
                                  << QStringList{ "[ContentFrame]" };
    row("menu item") << QStringLiteral("Qt / MenuItem")
                               << QStringList{ "Default", "Hover", "Checked", "Disabled" }
                               << QStringList{ "[CheckIndicator]*Checked", "[MenuArrow]", "[Default]", "[:text]",
                                               "[Icon]" };
    row("menu bar item") << QStringLiteral("Qt / MenuBarItem")
                                   << QStringList{ "Default", "Hover", "Pressed" } << QStringList{ "[:text]" };
    for (const char *variant : { "", "[:flat]", "[:text-under-icon]" })
        row("tool button%s", variant)
            << QStringLiteral("Qt / ToolButton") + QLatin1String(variant) << button
            << QStringList{ "[Base]", "[:icon]", "[MenuButton]", "[MenuArrow]", "[:text]" };
    row("tool bar") << QStringLiteral("Qt / ToolBar") << QStringList{ "Default" }
                              << QStringList{ "[Grip]", "[More]*Hover,Pressed", "[ContentFrame]" };
    // Gives a list item row and a header section row for each of the five endings. Each variant is
    // a component of its own in the document, so a part missing from just one of them is found.
    for (const QString &p : position) {
        row("list item%s", qPrintable(p))
            << QStringLiteral("Qt / ListViewItem") + p << QStringList{ "Default", "Hover", "Selected", "Disabled" }
            << QStringList{ "[CheckIndicator]*Checked", "[Icon]", "[Text]", "[Alternative]", "[Selection]",
                            "[Background]", "[Border]" };
        row("header section%s", qPrintable(p))
            << QStringLiteral("Qt / HeaderSection") + p << QStringList{ "Default", "Hover", "Pressed", "UpArrow",
                                                                       "DownArrow" }
            << QStringList{ "[SortIndicator]*UpArrow,DownArrow", "[MenuButton]", "[Icon]", "[Text]", "[:text]" };
    }
    row("card") << QStringLiteral("Qt / ListViewItem-Card") << QStringList{ "Default", "Selected" }
                          << QStringList{ "[Icon]", "[Text]", "[Selection]" };
    // Has neither parts nor a "Default" state; the two states are all there is to check, and
    // parts() leaves out its rule about the first state.
    row("tree branch") << QStringLiteral("Qt / TreeBranch") << QStringList{ "Collapsed", "Expanded" }
                                 << QStringList();
    for (const char *name : { "Qt / TableView", "Qt / ListView", "Qt / ScrollArea", "Qt / StackedPanel",
                              "Qt / Panel", "Qt / Label", "Qt / Dialog", "Qt / HeaderView" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default" }
                                  << QStringList{ "[ContentFrame]" };
    row("group box") << QStringLiteral("Qt / GroupBox") << QStringList{ "Default", "Disabled" }
                               << QStringList{ "[CheckIndicator]*Checked", "[Text]", "[Title]", "[ContentFrame]" };
    row("tool box item") << QStringLiteral("Qt / ToolBoxItem") << QStringList{ "Default", "Selected" }
                                   << QStringList{ "[Icon]", "[Selection]", "[Focus]", "[:text]" };
    // Main windows and MDI windows are held to the same title bar. Only Maximize is asked for a
    // "Checked" state.
    for (const char *name : { "Qt / MainWindow", "Qt / Window-MDI" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default", "Inactive" }
                                  << QStringList{ "[TitleBar]", "[Background]", "[Minimize]*Hover,Pressed",
                                                  "[Maximize]*Hover,Pressed,Checked", "[Normal]*Hover,Pressed",
                                                  "[Close]*Hover,Pressed", "[Help]*Hover", "[DarkMode]*Hover",
                                                  "[Back]*Hover", "[Settings]*Hover", "[:frame]", "[:text]" };
    row("mdi controls") << QStringLiteral("Qt / MDIControls") << QStringList{ "Default" }
                                  << QStringList{ "[Minimize]*Hover", "[Normal]*Hover", "[Close]*Hover" };
    row("dock title") << QStringLiteral("Qt / DockWidgetTitleBar") << QStringList{ "Default", "Active" }
                                << QStringList{ "[Grip]", "[Float]*Hover,Pressed", "[Close]*Hover,Pressed",
                                                "[Title]", "[More]*Hover", "[:customButtons]", "[:text]" };
    row("ribbon frame") << QStringLiteral("Zarvel / RibbonBarFrame") << QStringList{ "Default" }
                                  << QStringList{ "[ContentFrame]" };
    row("ribbon tab bar") << QStringLiteral("Zarvel / RibbonTabBar") << QStringList{ "Default" }
                                    << QStringList{ "[ContentFrame]" };
    row("ribbon tab") << QStringLiteral("Zarvel / RibbonTab")
                                << QStringList{ "Default", "Hover", "Selected" } << QStringList{ "[:text]" };
    row("ribbon button") << QStringLiteral("Zarvel / RibbonButton") << button
                                   << QStringList{ "[:icon]", "[:text]", "[MenuArrow]" };
    row("ribbon system button") << QStringLiteral("Zarvel / RibbonSystemButton")
                                          << QStringList{ "Default", "Hover", "Pressed" } << QStringList{ "[:text]" };
    row("ribbon status item") << QStringLiteral("Zarvel / RibbonStatusBarItem")
                                        << QStringList{ "Default", "Hover", "Pressed" } << QStringList{ "[:text]" };
    // The button states without "Checked", for the command button variants and for the reduced
    // ribbon group.
    const QStringList command = { "Default", "Hover", "Pressed", "Disabled" };
    for (const char *variant : { "[:accent]", "[:flat]" })
        row("command button%s", variant) << QStringLiteral("Qt / CommandButton") + QLatin1String(variant) << command
                                         << QStringList{ "[:text]", "[Icon]", "[Focus]" };
    for (const char *name : { "Qt / StyledPanel", "Qt / Tooltip", "Zarvel / RibbonSystemMenu" })
        row("%s", name) << QString::fromLatin1(name) << QStringList{ "Default" } << QStringList{ "[ContentFrame]" };
    // Grid headers repeat the header section's states and add a filter button and a check box. The
    // rows go to the Microsoft 365 document only, by way of gridHeaders.
    for (const QString &p : position)
        row("grid header section%s", qPrintable(p))
            << QStringLiteral("Zarvel / GridHeaderSection") + p
            << QStringList{ "Default", "Hover", "Pressed", "UpArrow", "DownArrow" }
            << QStringList{ "[SortIndicator]*UpArrow,DownArrow", "[Filter]*Hover,Pressed,Checked", "[MenuButton]",
                            "[CheckIndicator]*Checked,PartiallyChecked", "[Icon]", "[Text]", "[:text]" };
    row("contextual tab") << QStringLiteral("Zarvel / RibbonContextualTab")
                          << QStringList{ "Default", "Hover", "Selected" } << QStringList{ "[:text]", "[Selection]" };
    row("key tip") << QStringLiteral("Zarvel / RibbonKeyTip") << QStringList{ "Default" }
                   << QStringList{ "[:text]", "[Base]" };
    row("quick access bar") << QStringLiteral("Zarvel / RibbonQuickAccessBar") << QStringList{ "Default" }
                            << QStringList{ "[More]*Hover,Pressed", "[ContentFrame]" };
    row("reduced group") << QStringLiteral("Zarvel / RibbonGroupReduced") << command
                         << QStringList{ "[:text]", "[:icon]", "[Base]" };
    row("size grip") << QStringLiteral("Qt / SizeGrip") << QStringList{ "Default" } << QStringList();
    row("customize button") << QStringLiteral("Zarvel / ToolCustomizeButton")
                            << QStringList{ "Default", "Hover", "Pressed" } << QStringList();

    // Values are put into the columns in the order in which these were added: document, then
    // component, states and parts.
    QTest::addColumn<QString>("component");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("parts");
    for (const Row &r : rows) {
        // Most rows are added for both documents. "customize button" gives a Microsoft 365 row
        // only, and "ribbon status item" gives a Windows UI row only.
        if (!microsoft365Only.contains(r.component) && !gridHeaders.contains(r.component))
            QTest::addRow("Windows UI, %s", r.tag.constData()) << windowsUI << r.component << r.states << r.parts;
        if (!windowsUIOnly.contains(r.component))
            QTest::addRow("Microsoft 365, %s", r.tag.constData())
                << microsoft365 << r.component << r.states << r.parts;
    }
}

void tst_BuiltinStyles::parts()
{
    QFETCH(QString, document);
    QFETCH(QString, component);
    // This variable hides the helper function of the same name, which is why the loop below calls
    // it as ::states.
    QFETCH(QStringList, states);
    QFETCH(QStringList, parts);
    // c and the shapes found through it point into this list, so it has to stay in scope until the
    // end of the test.
    const QList<Node> components = topComponents(parseDocument(document));
    const Node *c = findComponent(components, component);
    QVERIFY2(c != nullptr, qPrintable(component));
    const QStringList names = stateNames(*c);
    // Where "Default" is among the expected states it also has to come first. Rows without it,
    // such as the tree branch with "Collapsed" and "Expanded", are exempt.
    QVERIFY2(stateNames(*c).first() == QLatin1String("Default") || states.isEmpty()
                 || !states.contains(QLatin1String("Default")),
             "the first state is the resting one");
    for (const QString &s : states)
        QVERIFY2(hasStateWith(names, s), qPrintable(s + QStringLiteral(" in ") + names.join(QLatin1Char(','))));
    // Every state carries every part, so a state change never loses one.
    for (const Node *state : ::states(*c)) {
        // Collected for each state separately, because a state holds its own full set of shapes.
        const QList<const Node *> found = shapes(*state);
        for (const QString &part : parts) {
            // Takes what stands before the asterisk: "[Up]*Hover,Pressed" gives "[Up]". A part
            // without an asterisk comes back whole.
            const QString partName = part.section(QLatin1Char('*'), 0, 0);
            const Node *shape = nullptr;
            // The search runs through to the end, so of several shapes with this name the last one
            // is examined.
            for (const Node *n : found) {
                if (n->name() == partName)
                    shape = n;
            }
            QVERIFY2(shape != nullptr, qPrintable(partName + QStringLiteral(" in state ") + state->name()));
            // These parts have to be real text elements; a group or a component under the same
            // name would not do.
            if (partName == QLatin1String("[:text]") || partName == QLatin1String("[:description]"))
                QCOMPARE(shape->tag, QStringLiteral("Text"));
            // Without an asterisk it is enough that the part exists.
            if (!part.contains(QLatin1Char('*')))
                continue;
            QCOMPARE(shape->tag, QStringLiteral("Component"));
            // What follows the asterisk is the list of states that the nested component has to
            // have: "Hover,Pressed" is split into two words, and each must occur in one of its
            // state names.
            const QStringList nested = stateNames(*shape);
            for (const QString &s : part.section(QLatin1Char('*'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                QVERIFY2(hasStateWith(nested, s), qPrintable(partName + QStringLiteral(": ") + s));
        }
    }
}

// The sub-elements the element vocabulary shows, hides or puts into states,
// per component name the style looks up (written down from the vocabulary's
// rules, not from the document). Every state of the component carries each
// one; a part the vocabulary gives a state of its own (by its sub-control,
// its child button or its title bar row) is a nested component with the
// states it reads after the colon ("" for any).
void tst_BuiltinStyles::vocabularyParts_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QStringList>("parts");
    // Endings that are appended to a part's name. The asterisk makes vocabularyParts() demand a
    // nested component, and the words after it are the states it must have.
    const QString button = QStringLiteral("*Hover,Pressed");
    const QString checkable = QStringLiteral("*Checked");
    // An asterisk with no words after it: the part has to be a nested component with at least one
    // state, whatever the state is called.
    const QString own = QStringLiteral("*");
    // Makes one row per component name, with the name as the tag, so components with the same
    // parts can share a line below.
    const auto row = [](const QStringList &names, const QStringList &parts) {
        for (const QString &n : names)
            QTest::addRow("%s", qPrintable(n)) << n << parts;
    };
    // Expands a base name into the five variants by position, each of which is a component of its
    // own.
    const auto positions = [](const QString &base) {
        QStringList out;
        for (const char *p : { "", "[:first]", "[:last]", "[:middle]", "[:single]" })
            out << base + QLatin1String(p);
        return out;
    };
    row({ "Qt / TabBar" }, { "[Left]" + button, "[Right]" + button });
    row({ "Qt / LineEdit", "Qt / LineEdit[:flat]" }, { "[Base]", "[Focus]" });
    row({ "Qt / ListViewRow", "Qt / ListViewRow[:single]" }, { "[Alternative]", "[Selection]" });
    row({ "Qt / PushButton", "Qt / PushButton[:accent]", "Qt / PushButton[:flat]", "Qt / CommandButton" },
        { "[Focus]", "[Icon]", "[MenuArrow]", "[CheckIndicator]" + checkable });
    // The indicator is asked only for "Checked" here. The finer states are covered by parts().
    row({ "Qt / CheckBox", "Qt / RadioButton" }, { "[CheckIndicator]" + checkable, "[Content]", "[Focus]" });
    row({ "Qt / Tab", "Zarvel / RibbonTab" }, { "[Focus]", "[Icon]", "[Selection]", "[Close]" + button });
    row({ "Qt / ProgressBar", "Qt / ProgressBar-Lite" }, { "[Text]" });
    row({ "Qt / MenuItem" }, { "[Default]", "[CheckIndicator]" + checkable, "[Icon]", "[MenuArrow]" });
    row({ "Qt / MenuItem-Separator" }, { "[Text]" });
    row(positions(QStringLiteral("Qt / HeaderSection")), { "[Icon]", "[Text]", "[SortIndicator]", "[MenuButton]" });
    row({ "Qt / ToolBoxItem" }, { "[Focus]", "[Icon]", "[Selection]" });
    row({ "Qt / DockWidgetTitleBar" }, { "[Icon]", "[More]", "[Grip]", "[Float]" + button, "[Close]" + button });
    row({ "Qt / ToolBar" }, { "[Grip]", "[More]" + button });
    // The card has no variants by position, so it is appended to the five names and shares their
    // list of parts, six rows in all.
    row(positions(QStringLiteral("Qt / ListViewItem")) << QStringLiteral("Qt / ListViewItem-Card"),
        { "[CheckIndicator]" + checkable, "[Icon]", "[Text]", "[Alternative]", "[Selection]", "[Background]" });
    row({ "Zarvel / ToggleSwitch", "Zarvel / ToggleSwitch[:text-align-left]" },
        { "[CheckIndicator]" + checkable, "[Text]", "[Focus]" });
    row({ "Qt / SpinBox" }, { "[Up]" + button, "[Down]" + button });
    // The three parts show the three levels of demand: the icon only has to exist, the text has to
    // be a component with some state, and the arrow needs "Hover" and "Pressed".
    row({ "Qt / ComboBox" }, { "[Icon]", "[Text]" + own, "[MenuArrow]" + button });
    row({ "Qt / ScrollBar", "Qt / ScrollBar-Lite" },
        { "[Up]" + button, "[Down]" + button, "[Groove]" + button, "[Slider]" + button });
    row({ "Qt / Slider" }, { "[Slider]" + button, "[Groove]" + button });
    row({ "Qt / ToolButton", "Qt / ToolButton[:flat]", "Qt / ToolButton[:text-under-icon]", "Zarvel / RibbonButton",
          "Zarvel / RibbonSystemButton" },
        { "[Base]" + button, "[Icon]", "[Text]", "[MenuButton]" + button, "[MenuArrow]" });
    // Asks for more than parts() does: the Shade and Unshade buttons are included, and the window
    // icon has to be a component of its own.
    row({ "Qt / MainWindow", "Qt / Window-MDI" },
        { "[TitleBar]", "[Background]", "[Icon]" + own, "[Minimize]" + button, "[Close]" + button,
          "[Maximize]" + button, "[DarkMode]" + button, "[Back]" + button, "[Settings]" + button,
          "[Normal]" + button, "[Shade]" + button, "[Unshade]" + button, "[Help]" + button, "[Text]" });
    row({ "Qt / GroupBox" }, { "[CheckIndicator]" + checkable, "[Icon]", "[Text]", "[Title]" });
    row({ "Qt / MDIControls" }, { "[Normal]" + button, "[Minimize]" + button, "[Close]" + button });
}

void tst_BuiltinStyles::vocabularyParts()
{
    QFETCH(QString, component);
    QFETCH(QStringList, parts);
    // Only the Windows UI document is held to this list. The components are fetched once and kept
    // for later rows, and the pointers below refer into this list.
    static const QList<Node> components = topComponents(parseDocument(windowsUIDocument.chopped(1)));
    const Node *c = findComponent(components, component);
    QVERIFY2(c != nullptr, qPrintable(component));
    // Without states the loop below would not run and the row would pass without checking a single
    // part.
    QVERIFY(!states(*c).isEmpty());
    for (const Node *state : states(*c)) {
        const QList<const Node *> found = shapes(*state);
        for (const QString &part : parts) {
            const QString partName = part.section(QLatin1Char('*'), 0, 0);
            const Node *shape = nullptr;
            // As in parts(), the last shape with this name is the one that counts.
            for (const Node *n : found) {
                if (n->name() == partName)
                    shape = n;
            }
            // Names the part and the state, since a part is often missing from just one state of a
            // component.
            const QString where = partName + QStringLiteral(" in state ") + state->name();
            QVERIFY2(shape != nullptr, qPrintable(where));
            if (!part.contains(QLatin1Char('*')))
                continue;
            // A state can be chosen only on a component. The message gives the tag that was found
            // instead.
            QVERIFY2(shape->tag == QLatin1String("Component"), qPrintable(where + QStringLiteral(" is a ") + shape->tag));
            const QStringList nested = stateNames(*shape);
            // This is the whole check for a part written with a bare asterisk, because the loop
            // below then has no words to go through.
            QVERIFY2(!nested.isEmpty(), qPrintable(where));
            for (const QString &s : part.section(QLatin1Char('*'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                QVERIFY2(hasStateWith(nested, s), qPrintable(where + QStringLiteral(": ") + s));
        }
    }
}

// Every text a component shows reads at 4.5:1 or better against the surface
// under it, in both themes; disabled text is exempt, as everywhere.
void tst_BuiltinStyles::textReadable()
{
    for (const QString &path : { windowsUIDocument.chopped(1), microsoft365Document.chopped(1) }) {
        const Node &document = parseDocument(path);
        const Node *themes = document.child(QStringLiteral("Themes"));
        // Filled from the theme section and used to resolve colour links. The position in each
        // list is the theme's number, which works because themesColoursFontsImages() demands one
        // value per theme.
        QHash<QString, QList<QColor>> linked; // colour id -> value per theme
        QString window;
        int themeCount = 0;
        for (const Node &n : themes->children) {
            // Counting the themes here sets the bound for the theme loop below.
            themeCount += n.tag == QLatin1String("Theme") ? 1 : 0;
            if (n.tag != QLatin1String("Color"))
                continue;
            QList<QColor> values;
            for (const Node &v : n.children)
                values.append(colorOf(v.child(QStringLiteral("Fill"))->attributes.value(QStringLiteral("color"))));
            linked.insert(n.attributes.value(QStringLiteral("uid")), values);
            // One document writes the name with spaces around the slashes and the other without,
            // so the spaces are removed before comparing. name() returns a copy, and the document
            // stays as it is.
            if (n.name().remove(QLatin1Char(' ')) == QLatin1String("Palette/Window/Active"))
                window = n.attributes.value(QStringLiteral("uid"));
        }
        // The window colour is the fallback surface for the components below, so without it their
        // contrasts could not be computed.
        QVERIFY(linked.contains(window));
        // Finds the solid colour of a shape in one theme and returns false if there is none. A
        // shape with an opacity, or with a colour that is not fully opaque, is refused too,
        // because what it looks like depends on what lies beneath it.
        const auto fillOf = [&](const Node *shape, int theme, QColor *out) {
            const Node *appearance = shape->child(QStringLiteral("Appearance"));
            const Node *fill = appearance != nullptr ? appearance->child(QStringLiteral("Fill")) : nullptr;
            if (fill == nullptr || appearance->attributes.contains(QStringLiteral("opacity")))
                return false;
            // A link to a theme colour takes precedence over the colour written beside it. An
            // unknown link gives an empty list and from that an invalid colour, which the last
            // line of this function rejects.
            const QString link = fill->attributes.value(QStringLiteral("colorLink"));
            *out = link.isEmpty() ? colorOf(fill->attributes.value(QStringLiteral("color")))
                                  : linked.value(link).value(theme);
            return out->isValid() && out->alpha() == 255;
        };
        int checked = 0;
        for (const Node &component : topComponents(document)) {
            for (const Node *state : states(component)) {
                // Looks for the word anywhere in the name, so combined states with "Disabled" in
                // them are left out as well.
                if (state->name().contains(QLatin1String("Disabled")))
                    continue;
                const QList<const Node *> found = shapes(*state);
                // The same shapes are measured once per theme, as linked colours change with it.
                for (int theme = 0; theme < themeCount; ++theme) {
                    // The surface: the component's own base, else the window.
                    QColor surface = linked.value(window).value(theme);
                    // Goes through the shapes in document order and lets a later match replace an
                    // earlier one, so the last opaque base counts as the surface.
                    for (const Node *n : found) {
                        QColor c;
                        if ((n->name() == QLatin1String("[Base]") || n->name() == QLatin1String("Face"))
                            && fillOf(n, theme, &c))
                            surface = c;
                        // A base with states of its own shows the one named
                        // as the control's.
                        if (n->name() == QLatin1String("[Base]") && n->tag == QLatin1String("Component")) {
                            // Here the state name has to match exactly: the base's state with the
                            // control's own name is the one used. If there is none, the surface
                            // found so far stays.
                            for (const Node *own : states(*n)) {
                                if (own->name() != state->name())
                                    continue;
                                // Within that state the opaque shape called "Face" gives the
                                // colour.
                                for (const Node *face : shapes(*own)) {
                                    if (face->name() == QLatin1String("Face") && fillOf(face, theme, &c))
                                        surface = c;
                                }
                            }
                        }
                    }
                    for (const Node *n : found) {
                        QColor ink;
                        // Text without a solid colour is passed over, as no single ratio could be
                        // given for it.
                        if (n->tag != QLatin1String("Text") || !fillOf(n, theme, &ink))
                            continue;
                        ++checked;
                        const double ratio = contrast(ink, surface);
                        // The message names the component, the state and the theme together with
                        // both colours, which is enough to find the entry in the document.
                        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 / %2 theme %3: %4 on %5 is %6:1")
                                                              .arg(component.name(), state->name())
                                                              .arg(theme)
                                                              .arg(ink.name(), surface.name())
                                                              .arg(ratio, 0, 'f', 2)));
                    }
                }
            }
        }
        // Guards against passing by skipping. If the lookups stopped finding text, the loops would
        // still run to the end without a complaint, so each document has to contribute more than a
        // hundred measured texts.
        QVERIFY(checked > 100);
    }
}

void tst_BuiltinStyles::settings()
{
    WindowsUIStyle windows;
    QCOMPARE(windows.scaleFactor(), 0.8);
    QVERIFY(windows.comboBoxPopup());
    QVERIFY(windows.menuDropShadow());
    QCOMPARE(windows.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The same style by way of the constructor for subclasses. It loads the same document and
    // starts in the light theme, but tool buttons have their text beside the icon and not under
    // it.
    DerivedWindowsUIStyle derived;
    QCOMPARE(derived.scaleFactor(), 0.8);
    QVERIFY(derived.comboBoxPopup());
    QCOMPARE(derived.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(derived.themeName(), QStringLiteral("Light Theme"));
    Microsoft365Style office;
    QCOMPARE(office.scaleFactor(), 0.8);
    QVERIFY(office.comboBoxPopup());
    // The Microsoft 365 style differs here from the Windows UI style, which has drop shadows under
    // its menus.
    QVERIFY(!office.menuDropShadow());
    QCOMPARE(office.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_BuiltinStyles::themeProperty()
{
    WindowsUIStyle windows;
    Microsoft365Style office;
    // The two styles start in opposite themes, and each start is the first theme of its document.
    QCOMPARE(windows.theme(), WindowsUIStyle::Light);
    QCOMPARE(office.theme(), Microsoft365Style::Dark);
    QCOMPARE(office.themeName(), QStringLiteral("Dark Theme / Qt"));
    // Through the meta-object, as a property sheet or script sets it.
    for (QObject *style : { static_cast<QObject *>(&windows), static_cast<QObject *>(&office) }) {
        const QMetaObject *meta = style->metaObject();
        // If there is no such property the index is -1 and the property object is invalid, which
        // the next check reports.
        const QMetaProperty property = meta->property(meta->indexOfProperty("theme"));
        QVERIFY(property.isValid() && property.isEnumType() && !property.isFlagType());
        QVERIFY(property.isDesignable() && property.isScriptable() && property.isStored());
        QVERIFY(!property.hasNotifySignal());
        // The type name carries the class, as in "WindowsUIStyle::Theme". It shows that each style
        // has an enum of its own and does not hand out a plain int.
        QCOMPARE(QByteArray(property.metaType().name()),
                 QByteArray(meta->className()) + QByteArrayLiteral("::Theme"));
        // Writes 1 before 0 so that both values are really taken and read back. The loop leaves
        // both styles at 0, which the names checked after it show to be the light theme in each.
        QVERIFY(property.write(style, 1));
        QCOMPARE(property.read(style).toInt(), 1);
        QVERIFY(property.write(style, 0));
        QCOMPARE(property.read(style).toInt(), 0);
    }
    QCOMPARE(windows.themeName(), QStringLiteral("Light Theme"));
    QCOMPARE(office.themeName(), QStringLiteral("Light Theme / Qt"));
    // Any value but Light is the dark theme.
    windows.setTheme(WindowsUIStyle::Theme(2));
    office.setTheme(Microsoft365Style::Theme(7));
    QCOMPARE(windows.themeName(), QStringLiteral("Dark Theme"));
    QCOMPARE(office.themeName(), QStringLiteral("Dark Theme / Qt"));
    // theme() reports the theme in use and not the number that was passed in: 2 and 7 both come
    // back as Dark.
    QCOMPARE(windows.theme(), WindowsUIStyle::Dark);
    QCOMPARE(office.theme(), Microsoft365Style::Dark);
}

void tst_BuiltinStyles::themeSwitchRepolishes()
{
    CountingMicrosoft365Style style;
    QPushButton button(QStringLiteral("Text"));
    button.setStyle(&style);
    // Lets the style polish the button now. Otherwise that first polish could fall into the counts
    // below.
    button.ensurePolished();
    // Drops the polish caused by the setup, so that only theme changes are counted from here on.
    style.polishes = 0;
    // The style already starts dark, so this changes nothing and must not make the widgets be
    // polished again.
    style.setTheme(Microsoft365Style::Dark);
    QCOMPARE(style.polishes, 0);
    style.setTheme(Microsoft365Style::Light);
    // One widget uses the style, so one change of theme means exactly one more polish.
    QCOMPARE(style.polishes, 1);
    QCOMPARE(style.theme(), Microsoft365Style::Light);
    style.setTheme(Microsoft365Style::Light);
    QCOMPARE(style.polishes, 1);
    // The palette the style hands out follows the theme.
    const auto window = [&style] {
        QPalette palette;
        style.polish(palette);
        return palette.color(QPalette::Window).lightness();
    };
    QVERIFY(window() > 200);
    style.setTheme(Microsoft365Style::Dark);
    // The count stands at two because the repeated Light in between added nothing.
    QCOMPARE(style.polishes, 2);
    QVERIFY(window() < 60);
}

// theme() reads the whole name in the Windows UI style and a part of it in
// the Microsoft 365 style.
void tst_BuiltinStyles::themeByName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("themes.design"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A minimal document that is still accepted: two themes and an empty component list. Both
    // theme names contain the usual words but are longer than the names in the built-in documents.
    file.write("<?xml version=\"1.0\"?><DesignDocument version=\"1.0\"><Themes><Theme name=\"Light Theme Plus\"/>"
               "<Theme name=\"Dark Theme Plus\"/></Themes><Root><Children><Components><Children/></Components>"
               "</Children></Root></DesignDocument>");
    // Both styles read the file through its path, so the content has to be written out before they
    // load it.
    file.close();
    WindowsUIStyle windows;
    Microsoft365Style office;
    QVERIFY2(windows.loadDesign(path), qPrintable(windows.errorString()));
    QVERIFY2(office.loadDesign(path), qPrintable(office.errorString()));
    QCOMPARE(windows.themeName(), QStringLiteral("Light Theme Plus"));
    // The current theme is "Light Theme Plus" in both styles. Windows UI compares the whole name,
    // finds it is not "Light Theme" and reports Dark; Microsoft 365 is content with a part of the
    // name and reports Light.
    QCOMPARE(windows.theme(), WindowsUIStyle::Dark);
    QCOMPARE(office.theme(), Microsoft365Style::Light);
    // The same comparison by part of the name also works in the other direction: setTheme() finds
    // "Dark Theme Plus" although no theme has the built-in name.
    office.setTheme(Microsoft365Style::Dark);
    QCOMPARE(office.themeName(), QStringLiteral("Dark Theme Plus"));
    QCOMPARE(office.theme(), Microsoft365Style::Dark);
}

// The macro creates a QApplication, which the styles and buttons above need. The moc output is
// included after it because the test class is defined in this source file.
QTEST_MAIN(tst_BuiltinStyles)
#include "tst_builtinstyles.moc"
