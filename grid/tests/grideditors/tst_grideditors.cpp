// SPDX-License-Identifier: MIT
#include "plaintestview.h"

#include <gridbase.h>
#include <gridcolumn.h>
#include <grideditorbase.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridmemoeditor.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridstringeditor.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>

#include <ZarvelBase/styleoption.h>

#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtGui/qvalidator.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtextedit.h>

#include <memory>

namespace
{
// A view that counts what the editors tell it and can post its one edited
// cell, as a concrete view does.
class EditingView : public PlainTestView
{
public:
    using PlainTestView::PlainTestView;
    // Tests set this to 0 just before the step they measure, so that notifications from the setup
    // do not count.
    int repositoryChanges = 0;
    // Counts requests to post, not successes: it goes up before onPost runs, so a rejected post is
    // counted too.
    int posts = 0;
    // Left empty, every post reports success and writes nothing. immediatePost points it at
    // Fixture::post to get real writes to the model.
    std::function<bool()> onPost;
    void editorRepositoryChanged(GridEditorRepository *) override { ++repositoryChanges; }
    bool postEditor() override
    {
        ++posts;
        return onPost ? onPost() : true;
    }
};

class TestColumn : public GridColumn
{
public:
    using GridColumn::GridColumn;
    QString getToolTipText() const override { return QString(); }
};

// A host for one editor: a widget as the real widget's parent, a model
// index, and a record of everything the editor asks of its host.
class TestSite : public GridEditorSite
{
public:
    // The host is not owned. Fixture passes the address of its grid, and
    // hostDeletesParentWhileEditing later swaps in a child widget.
    explicit TestSite(QWidget *host)
        : host(host)
    { }
    // Guarded, so that once the host widget is deleted parent() returns null instead of a dangling
    // pointer.
    QPointer<QWidget> host;
    // A plain index, not a persistent one: it holds as long as the model's rows and columns stay
    // as they were when Fixture took it.
    QModelIndex index;
    // Borrowed from the unique_ptr in Fixture, which must outlive any use through this site.
    GridModelDataBinding *binding = nullptr;
    bool enabled = true;
    // Deliberately set apart from the repository's own alignment: initOption writes it over both
    // alignments of the option, as a view's column settings would.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Counts from the creation of the site on, so a test that expects an exact number also proves
    // that opening and loading asked for no repaint.
    int invalidations = 0;
    // These three lists keep each call in order, duplicates included. Tests compare a whole list,
    // so one call too many fails as surely as a missing one.
    QStringList hints;
    QStringList links;
    QList<Qt::CursorShape> cursors;

    void invalidate(bool) override { ++invalidations; }
    GridModelDataBinding *dataBinding() const override { return binding; }
    QModelIndex modelIndex() const override { return index; }
    QWidget *parent() const override { return host; }
    // A fixed cell in the host's coordinates that does not follow the index. cellBoard places its
    // open line edit with it.
    QRect geometry() const override { return QRect(0, 0, 120, 24); }
    bool isEnabled() const override { return enabled; }
    bool isSelected() const override { return false; }
    // Writes the two alignments and leaves every other field of the option as the caller set it.
    void initOption(GridEditorStyleOption *option) override
    {
        option->displayAlignment = alignment;
        option->decorationAlignment = alignment;
    }
    // The interface makes this method const, yet the call has to be recorded. The cast is well
    // defined because the site inside Fixture is not a const object.
    void showHint(const QString &text) const override { const_cast<TestSite *>(this)->hints.append(text); }
    // Keeps the shape alone, since a list of shapes can be compared directly in a test.
    void updateCursor(const QCursor &cursor) override { cursors.append(cursor.shape()); }
    void linkActivated(const QString &anchor) override { links.append(anchor); }
};

// A grid with a view, a model of one text column and a site on cell (0, 0).
struct Fixture
{
    // The order matters: the view is initialized before it becomes the root view, and the model
    // has its rows before the view gets it. The binding comes last because it is built from the
    // view's model controller.
    Fixture()
        : site(&grid)
    {
        grid.resize(300, 200);
        view = new EditingView(&grid);
        view->initialize();
        grid.setRootView(view);
        model.appendRow(new QStandardItem(QStringLiteral("alpha")));
        model.appendRow(new QStandardItem(QStringLiteral("beta")));
        view->setModel(&model);
        binding = std::make_unique<GridModelDataBinding>(view->modelController(), 0);
        site.index = model.index(0, 0);
        site.binding = binding.get();
    }

    // Brings a repository and a new editor to the state a cell has before it is opened: bound to
    // the view, tied to the site and in view mode. The caller owns the returned editor. Calling it
    // again with the same repository repeats initialize with the same view and binding and adds
    // one more editor, as cellBoard does with its first two rows.
    template<class Repository>
    GridEditorBase *make(Repository *repository)
    {
        repository->initialize(view, binding.get());
        // The cast is unchecked, so the repository passed in must create editors derived from
        // GridEditorBase.
        auto *editor = static_cast<GridEditorBase *>(repository->createEditor());
        editor->initEditor(repository, &site);
        editor->setEditMode(false);
        return editor;
    }

    // What a view does to post: validate, write through the model, reload.
    bool post(GridEditorBase *editor)
    {
        // Nothing to post counts as success, and no validation is asked for. That is why a change
        // rejected while typing, which leaves the editor unmodified, still gives true here.
        if (!editor->isContextModified())
            return true;
        // On a rejection the model is untouched and the editor is not reloaded, so the typed text
        // stays in the widget.
        if (!editor->validate())
            return false;
        // The value is read after validate(), because validation may replace it: typed "alphax"
        // with the replacement "ALPHAX" puts "ALPHAX" into the model.
        if (!model.setData(site.index, editor->getContextValue(), Qt::EditRole))
            return false;
        // Loads back what the model really stored, which may differ from what was sent. After this
        // the editor counts as unmodified and validated again, as editPostCancel checks.
        editor->updateContext(model.data(site.index, Qt::EditRole));
        return true;
    }

    // Declared before the site because the site's constructor takes its address. Destruction runs
    // in reverse, so the site, the binding and the model go before the grid.
    GridBase grid;
    // A plain pointer: the view is created with the grid as its argument, and the fixture does not
    // delete it.
    EditingView *view = nullptr;
    QStandardItemModel model;
    std::unique_ptr<GridModelDataBinding> binding;
    TestSite site;
};

// Gives null both in view mode, where there is no widget, and for an editor whose widget is not a
// line edit, such as the memo's.
QLineEdit *lineEditOf(GridEditorBase *editor)
{
    return qobject_cast<QLineEdit *>(editor->getCellWidget());
}

// Types into the editor's line edit as a user would.
void type(GridEditorBase *editor, const QString &text)
{
    QLineEdit *edit = lineEditOf(editor);
    // A failure returns from this helper alone. The test is marked as failed, but its caller runs
    // on.
    QVERIFY(edit != nullptr);
    QTest::keyClicks(edit, text);
}

// Paints an editor straight into an image, without a view or a shown window. Palette, font and
// direction are the same on each call, so two images of equal size can be compared pixel by pixel.
QImage paintCell(GridEditorBase *editor, const QSize &size = QSize(160, 24),
                 QStyle::State state = QStyle::State_Enabled)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The white ground also gives inkPixels its measure of an
    // unpainted pixel.
    image.fill(Qt::white);
    GridEditorStyleOption option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.decorationAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.direction = Qt::LeftToRight;
    QPainter painter(&image);
    editor->paintEvent(painter, option);
    return image;
}

// Counts every pixel that is not opaque white, so faint antialiased edges count as ink and 0 means
// a blank cell.
int inkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return ink;
}
} // namespace

// Qt Test runs each slot as a test and calls a slot ending in _data first to fill the table for
// the test of the same name. The class has no fields: each test builds its own Fixture, so the
// order of tests carries no state between them, apart from what belongs to the application, such
// as the override cursor that linkCursor has to put back.
class tst_GridEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void repositoryDefaults();
    void settersNotify_data();
    void settersNotify();
    void validation_data();
    void validation();
    void ownWritesNeverModify();
    void editPostCancel();
    void immediatePost_data();
    void immediatePost();
    void valueToText();
    void eventArgsDefaults();
    void stringPainting_data();
    void stringPainting();
    void stringToolTip();
    void stringWidgetFollowsRepository();
    void linkCursor();
    void memoHtmlPostsHtml();
    void memoHundredThousandCharacters();
    void memoLinks();
    void memoSizes();
    void cellBoard();
    void hostDeletesParentWhileEditing();
    void repositoryGoesFirst();
    void editorDeletedInsideValidation();
    void editorDeletedInsideModifying();
};

void tst_GridEditors::repositoryDefaults()
{
    // Used here without initialize(), so these defaults must hold for a repository that has no
    // view or binding yet.
    GridStringEditorRepository repository;
    // The enum values are compared as integers, which pins the exact bits and not just the names.
    QCOMPARE(int(repository.alignment()), 0x82);
    QCOMPARE(int(repository.iconAlignment()), 0x81);
    QCOMPARE(int(repository.editorActivationPolicy()), 0x338);
    QVERIFY(repository.isEnabled());
    QVERIFY(repository.isEditable());
    QVERIFY(repository.transparentBackground());
    QVERIFY(!repository.autoSelect());
    QVERIFY(repository.isHintVisible());
    QVERIFY(repository.validateOnEnter());
    QVERIFY(repository.isValidationEnabled());
    QVERIFY(repository.validator() == nullptr);
    QVERIFY(!repository.immediatePost());
    QCOMPARE(repository.maxLength(), 32767);
    QCOMPARE(repository.echoMode(), QLineEdit::Normal);
    QVERIFY(!repository.isHLink());
    QVERIFY(repository.inputMask().isEmpty());

    GridMemoEditorRepository memo;
    QCOMPARE(int(memo.alignment()), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(!memo.isHTML());
    QCOMPARE(memo.lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(memo.tabStopWidth(), -1);
    QCOMPARE(memo.cursorWidth(), 1);
    QVERIFY(memo.acceptRichText());

    // The kinds give the binding empty texts as defaults, unless the
    // binding makes its own values.
    Fixture f;
    GridStringEditorRepository bound;
    bound.initialize(f.view, f.binding.get());
    QCOMPARE(bound.defaultValue(Qt::DisplayRole), QVariant(QString()));
    QCOMPARE(bound.defaultValue(Qt::EditRole), QVariant(QString()));
    // A fresh binding is needed, because initializing the repository above already gave defaults
    // to the fixture's binding. The flag is set before initialize(), the step that must then leave
    // the edit role without a default.
    GridModelDataBinding autoBinding(f.view->modelController(), 0);
    autoBinding.setAutoValue(true);
    GridStringEditorRepository autoRepository;
    autoRepository.initialize(f.view, &autoBinding);
    QVERIFY(!autoBinding.defaultValues().contains(Qt::EditRole));
}

// Each row gives how many times the view hears of a setter: first when the present value is set
// again, then when a new one is set. Four settings are announced even without a change, while
// immediatePost is not announced at all.
void tst_GridEditors::settersNotify_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("sameValueNotifies");
    QTest::addColumn<int>("newValueNotifies");
    QTest::newRow("alignment") << "alignment" << 0 << 1;
    QTest::newRow("icon") << "icon" << 1 << 1;
    QTest::newRow("enabled") << "enabled" << 0 << 1;
    QTest::newRow("validationEnabled") << "validationEnabled" << 1 << 1;
    QTest::newRow("locale") << "locale" << 1 << 1;
    QTest::newRow("immediatePost") << "immediatePost" << 0 << 0;
    QTest::newRow("validator") << "validator" << 0 << 1;
    QTest::newRow("maxLength") << "maxLength" << 1 << 1;
    QTest::newRow("html") << "html" << 0 << 1;
}

void tst_GridEditors::settersNotify()
{
    QFETCH(QString, setting);
    QFETCH(int, sameValueNotifies);
    QFETCH(int, newValueNotifies);
    Fixture f;
    GridStringEditorRepository string;
    GridMemoEditorRepository memo;
    QIntValidator validator;
    // HTML is a setting of the memo alone, so that row runs on the memo repository and the others
    // run on the string repository.
    GridEditorRepository *repository = setting == QLatin1String("html") ? static_cast<GridEditorRepository *>(&memo)
                                                                         : &string;
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // The new editor has to be registered with its repository, and nothing else with it.
    QCOMPARE(repository->editors(), QList<GridEditor *>{editor.get()});

    // With false it sets the value the repository already has. For the switches and the validator
    // that relies on the defaults checked in repositoryDefaults: enabled and validationEnabled
    // start true, immediatePost and html false, the validator null. The icon row sets a null icon
    // both times.
    auto apply = [&](bool change) {
        if (setting == QLatin1String("alignment"))
            repository->setAlignment(change ? Qt::AlignLeft : repository->alignment());
        else if (setting == QLatin1String("icon"))
            repository->setIcon(QIcon());
        else if (setting == QLatin1String("enabled"))
            repository->setEnabled(!change);
        else if (setting == QLatin1String("validationEnabled"))
            repository->setValidationEnabled(!change);
        else if (setting == QLatin1String("locale"))
            repository->setLocale(change ? QLocale(QLocale::German) : repository->locale());
        else if (setting == QLatin1String("immediatePost"))
            repository->setImmediatePost(change);
        else if (setting == QLatin1String("validator"))
            repository->setValidator(change ? &validator : nullptr);
        else if (setting == QLatin1String("maxLength"))
            string.setMaxLength(change ? 5 : string.maxLength());
        else if (setting == QLatin1String("html"))
            memo.setHTML(change);
    };
    // Drops whatever make() reported while it bound the repository and opened the editor.
    f.view->repositoryChanges = 0;
    apply(false);
    QCOMPARE(f.view->repositoryChanges, sameValueNotifies);
    f.view->repositoryChanges = 0;
    apply(true);
    QCOMPARE(f.view->repositoryChanges, newValueNotifies);
}

// The first six columns set up the repository and the handler, and the others say what must come
// out. All rows start from "alpha" in the model and type one "x".
void tst_GridEditors::validation_data()
{
    QTest::addColumn<bool>("validationEnabled");
    QTest::addColumn<bool>("validateOnEnter");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("hint");
    // What follows typing "x" into "alpha" and posting.
    QTest::addColumn<int>("emissions");
    QTest::addColumn<bool>("modifiedAfterTyping");
    // An unmodified editor has nothing to post and reports success.
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("modelValue");
    QTest::addColumn<QString>("widgetText");
    QTest::addColumn<QStringList>("hints");

    // A marker that tells the handler to leave the event's hint alone. It keeps "use the standard
    // hint" apart from "the hint was set to an empty text", which must show nothing.
    const QString dflt = QStringLiteral("<default>");
    // The handler would reject the value, yet it is not asked: 0 emissions, and "alphax" reaches
    // the model.
    QTest::newRow("disabled") << false << true << true << false << QString() << dflt << 0 << true << true
                              << "alphax" << "alphax" << QStringList();
    QTest::newRow("unhandled") << true << true << false << true << QString() << dflt << 1 << true << true
                               << "alphax" << "alphax" << QStringList();
    QTest::newRow("handled valid") << true << true << true << true << QString() << dflt << 1 << true << true
                                   << "alphax" << "alphax" << QStringList();
    // The rejected text stays in the line edit for the user to correct, while the model keeps
    // "alpha".
    QTest::newRow("handled invalid") << true << true << true << false << QString() << dflt << 1 << true << false
                                     << "alpha" << "alphax" << QStringList{QStringLiteral("Validation Error")};
    QTest::newRow("invalid, no hint") << true << true << true << false << QString() << QString() << 1 << true
                                      << false << "alpha" << "alphax" << QStringList();
    // The replacement must arrive in both places, the model and the open line edit.
    QTest::newRow("replaced") << true << true << true << true << QStringLiteral("ALPHAX") << dflt << 1 << true
                              << true << "ALPHAX" << "ALPHAX" << QStringList();
    // The question is asked while typing, and posting does not repeat it, so there is still one
    // emission.
    QTest::newRow("on change, valid") << true << false << true << true << QString() << dflt << 1 << true << true
                                      << "alphax" << "alphax" << QStringList();
    // The rejection comes while typing, so the editor does not count as modified. post() then
    // finds nothing to do and returns true, the model keeps "alpha" and the widget still shows
    // "alphax".
    QTest::newRow("on change, invalid") << true << false << true << false << QString() << QStringLiteral("no")
                                        << 1 << false << true << "alpha" << "alphax"
                                        << QStringList{QStringLiteral("no")};
}

void tst_GridEditors::validation()
{
    QFETCH(bool, validationEnabled);
    QFETCH(bool, validateOnEnter);
    QFETCH(bool, handled);
    QFETCH(bool, valid);
    QFETCH(QString, replacement);
    QFETCH(QString, hint);

    Fixture f;
    GridStringEditorRepository repository;
    repository.setValidationEnabled(validationEnabled);
    repository.setValidateOnEnter(validateOnEnter);
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    int emissions = 0;
    QVariant seenEditValue;
    connect(f.view, &GridViewBase::editorValidating, this, [&](EditorValidationEventArgs *args) {
        ++emissions;
        // Recorded here and compared after posting: it must be the loaded "alpha", not the typed
        // "alphax", so a handler can see the value from before the edit.
        seenEditValue = args->editValue();
        QCOMPARE(args->modelIndex(), f.site.index);
        QCOMPARE(args->dataBinding(), f.binding.get());
        // An event left unhandled must let the value through, whatever the valid column says.
        if (!handled)
            return;
        args->setHandled(true);
        args->setValueValid(valid);
        // Tests for null and not for empty, since a null string stands for "no replacement" in the
        // table.
        if (!replacement.isNull())
            args->setEditingValue(replacement);
        if (hint != QLatin1String("<default>"))
            args->setErrorHint(hint);
    });

    // Edit mode comes first, because it creates the widget that the following load fills.
    editor->setEditMode(true);
    editor->updateContext(f.model.data(f.site.index, Qt::EditRole));
    type(editor.get(), QStringLiteral("x"));
    QTEST(editor->isContextModified(), "modifiedAfterTyping");

    const bool posted = f.post(editor.get());
    QTEST(posted, "posted");
    QTEST(emissions, "emissions");
    if (emissions > 0)
        QCOMPARE(seenEditValue, QVariant(QStringLiteral("alpha")));
    QTEST(f.model.data(f.site.index).toString(), "modelValue");
    QTEST(lineEditOf(editor.get())->text(), "widgetText");
    QTEST(f.site.hints, "hints");
    // A rejected value stays rejected and is asked about again.
    if (!posted && validateOnEnter) {
        // Only the two rows rejected at posting get here. The second validate() must ask the
        // handler again, which takes the emissions from 1 to 2; a remembered verdict would leave
        // them at 1.
        QVERIFY(editor->isContextModified());
        QVERIFY(!editor->validate());
        QCOMPARE(emissions, 2);
    }
}

void tst_GridEditors::ownWritesNeverModify()
{
    Fixture f;
    GridStringEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    int modifying = 0;
    connect(f.view, &GridViewBase::editorModifying, this, [&] { ++modifying; });
    editor->setEditMode(true);
    QLineEdit *edit = lineEditOf(editor.get());
    // textChanged fires for text set by code as well as for typed text, so this counts every write
    // the editor itself makes.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    editor->updateContext(QStringLiteral("loaded"));
    QCOMPARE(edit->text(), QStringLiteral("loaded"));
    QCOMPARE(changes.size(), 1);
    // The same text again is not written again.
    editor->updateContext(QStringLiteral("loaded"));
    QCOMPARE(changes.size(), 1);
    QVERIFY(!editor->isContextModified());
    QVERIFY(editor->isValidated());
    QCOMPARE(modifying, 0);
    // A replacement from validation is written too, without a modification.
    connect(f.view, &GridViewBase::editorValidating, this, [](EditorValidationEventArgs *args) {
        // The event is handled without a call to setValueValid(), and validate() must still
        // succeed: a handled value is valid unless the handler says otherwise.
        args->setHandled(true);
        args->setEditingValue(QStringLiteral("fixed"));
    });
    type(editor.get(), QStringLiteral("!"));
    // The typed "!" is the one real modification. The count must still be 1 after validate() has
    // written "fixed" into the same widget.
    QCOMPARE(modifying, 1);
    QVERIFY(editor->validate());
    QCOMPARE(edit->text(), QStringLiteral("fixed"));
    QCOMPARE(modifying, 1);
}

// Follows one editor through its whole life: loading in view mode, opening, typing, posting,
// cancelling and opening again on a disabled site. Each step starts from the state the step before
// it left.
void tst_GridEditors::editPostCancel()
{
    Fixture f;
    GridStringEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    QSignalSpy updated(f.view, &GridViewBase::editorUpdated);

    // View mode: the value is only remembered.
    editor->updateContext(QStringLiteral("alpha"));
    QVERIFY(editor->getCellWidget() == nullptr);
    QVERIFY(!editor->getEditingValue().isValid());
    QVERIFY(!editor->isContextModified());

    // Opening: the widget sits on the site's parent and gets the value.
    editor->setEditMode(true);
    // Guarded, so that the test can see further down that the widget was really deleted and not
    // just let go.
    QPointer<QLineEdit> edit = lineEditOf(editor.get());
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->parentWidget(), &f.grid);
    editor->updateContext(f.model.data(f.site.index, Qt::EditRole));
    QCOMPARE(edit->text(), QStringLiteral("alpha"));
    QCOMPARE(editor->getEditingValue(), QVariant(QStringLiteral("alpha")));

    // Editing and posting.
    type(editor.get(), QStringLiteral("!"));
    QVERIFY(editor->isContextModified());
    QVERIFY(!editor->isValidated());
    // Exactly one since the fixture was made: the single typed character asked for it, and neither
    // opening nor loading did.
    QCOMPARE(f.site.invalidations, 1);
    QVERIFY(f.post(editor.get()));
    QCOMPARE(f.model.data(f.site.index).toString(), QStringLiteral("alpha!"));
    QVERIFY(!editor->isContextModified());
    QVERIFY(editor->isValidated());

    // Cancelling: the widget goes and the model keeps the posted value.
    type(editor.get(), QStringLiteral("?"));
    editor->setEditMode(false);
    QVERIFY(editor->getCellWidget() == nullptr);
    QVERIFY(!editor->isContextModified());
    // A deferred deletion waits for the event loop, and none is running here. Delivering it by
    // hand makes the check on the next line meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(edit == nullptr);
    QCOMPARE(f.model.data(f.site.index).toString(), QStringLiteral("alpha!"));
    // A lower bound, so the test does not depend on how many updates a single step sends.
    QVERIFY(updated.size() >= 3);

    // A disabled site disables the widget of the next opening.
    f.site.enabled = false;
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("x"));
    QVERIFY(!editor->getCellWidget()->isEnabled());
}

// Typing "bcd" is three changes, so immediate posting gives 3 posts. When each change is rejected,
// no post is asked for at all.
void tst_GridEditors::immediatePost_data()
{
    QTest::addColumn<bool>("immediate");
    QTest::addColumn<bool>("validateOnEnter");
    QTest::addColumn<bool>("reject");
    QTest::addColumn<int>("posts");
    QTest::newRow("off") << false << true << false << 0;
    QTest::newRow("on") << true << true << false << 3;
    QTest::newRow("on, validated per change") << true << false << false << 3;
    QTest::newRow("on, rejected per change") << true << false << true << 0;
}

void tst_GridEditors::immediatePost()
{
    QFETCH(bool, immediate);
    QFETCH(bool, validateOnEnter);
    QFETCH(bool, reject);
    Fixture f;
    GridStringEditorRepository repository;
    f.view->repositoryChanges = 0;
    // Done ahead of make(), so that the repository already knows the view when setImmediatePost()
    // runs. Without a view the count of 0 below would prove nothing.
    repository.initialize(f.view, f.binding.get());
    repository.setImmediatePost(immediate);
    QCOMPARE(f.view->repositoryChanges, 0);
    repository.setValidateOnEnter(validateOnEnter);
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    if (reject) {
        connect(f.view, &GridViewBase::editorValidating, this, [](EditorValidationEventArgs *args) {
            args->setHandled(true);
            args->setValueValid(false);
        });
    }
    // Captures the editor by reference, so it is set once the editor exists and must not be called
    // after the editor is gone. Each call saves and reloads: "ab", then "abc", then "abcd".
    f.view->onPost = [&] { return f.post(editor.get()); };
    editor->setEditMode(true);
    // Differs from the "alpha" in the model on purpose: "abcd" there afterwards shows that posts
    // went through, and "alpha" shows that none did.
    editor->updateContext(QStringLiteral("a"));
    type(editor.get(), QStringLiteral("bcd"));
    QTEST(f.view->posts, "posts");
    if (f.view->posts > 0)
        QCOMPARE(f.model.data(f.site.index).toString(), QStringLiteral("abcd"));
    else
        QCOMPARE(f.model.data(f.site.index).toString(), QStringLiteral("alpha"));
}

void tst_GridEditors::valueToText()
{
    Fixture f;
    GridStringEditorRepository repository;
    // No editor is made in this test: the repository needs just the view, whose signal lets a
    // receiver supply the text.
    repository.initialize(f.view, f.binding.get());
    QCOMPARE(repository.valueToText(42), QStringLiteral("42"));
    // The connection is kept so that exactly this handler can be taken off again at the end.
    const QMetaObject::Connection hook =
        connect(f.view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *args) {
        QCOMPARE(args->repository(), &repository);
        // Other values stay unhandled and must fall back to the plain conversion, as 7 does below.
        if (args->value().toInt() == 42) {
            args->setText(QStringLiteral("forty-two"));
            args->setHandled(true);
        }
    });
    QCOMPARE(repository.valueToText(42), QStringLiteral("forty-two"));
    QCOMPARE(repository.valueToText(7), QStringLiteral("7"));
    // Sizes go through the same text.
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    // The width comes from "forty-two" and not from "42", plus one font height of extra room.
    QCOMPARE(repository.widthForHeight(20, font, 42),
             metrics.size(Qt::TextSingleLine, QStringLiteral("forty-two")).width() + metrics.height());
    // An empty text has no width to offer and gives -1. The string kind also gives -1 for a
    // height, even when there is a text.
    QCOMPARE(repository.widthForHeight(20, font, QString()), -1);
    QCOMPARE(repository.heightForWidth(100, font, 42), -1);
    // With the receiver gone the plain text is back.
    disconnect(hook);
    QCOMPARE(repository.valueToText(42), QStringLiteral("42"));
}

void tst_GridEditors::eventArgsDefaults()
{
    Fixture f;
    // Created by hand and deleted at the end of the test, while the fixture's view still exists.
    auto *column = new TestColumn(f.view, 0, QStringLiteral("c"));
    EditorEventArgs args(column, GridRow(), GridEditor::ActivateByEnter);
    QVERIFY(!args.isHandled());
    QCOMPARE(args.column(), column);
    QCOMPARE(args.activationPolicy(), GridEditor::ActivateByEnter);
    QVERIFY(!args.row().isValid());
    QCOMPARE(args.dataBinding(), f.view->getDataBinding(column));
    // Without a column there is no view to ask for a binding, so the result has to be null and not
    // a crash.
    EditorEventArgs loose(nullptr, GridRow(), GridEditor::NotActivate);
    QVERIFY(loose.dataBinding() == nullptr);

    // A link event takes no activation policy and must report NotActivate.
    EditorLinkEventArgs link(column, GridRow(), QStringLiteral("https://example.org"));
    QVERIFY(!link.isHandled());
    QCOMPARE(link.activationPolicy(), GridEditor::NotActivate);
    QCOMPARE(link.anchor(), QStringLiteral("https://example.org"));
    QCOMPARE(link.column(), column);

    // With a null binding the two numbers passed here must not turn into a valid model index.
    EditorValidationEventArgs validation(nullptr, 1, 2);
    QVERIFY(validation.dataBinding() == nullptr);
    QVERIFY(!validation.modelIndex().isValid());
    delete column;
}

// The paintedAs column is the text that a default string editor would have to show to give the
// same picture.
void tst_GridEditors::stringPainting_data()
{
    QTest::addColumn<int>("echo");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("paintedAs");
    // The mask character is asked from the running style, so the expected text fits whatever style
    // the test runs under.
    const QString mask(QChar(char16_t(qApp->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
    // A limit of 3 cuts "abcdef" to "abc" when painting. The next two rows show that 0 and -1 set
    // no limit.
    QTest::newRow("cut at max") << int(QLineEdit::Normal) << 3 << "abcdef" << "abc";
    QTest::newRow("max 0: whole") << int(QLineEdit::Normal) << 0 << "abcdef" << "abcdef";
    QTest::newRow("max -1: whole") << int(QLineEdit::Normal) << -1 << "abcdef" << "abcdef";
    QTest::newRow("password") << int(QLineEdit::Password) << 32767 << "abc" << mask.repeated(3);
    // Outside edit mode this echo mode paints like a password: four characters become four masks.
    QTest::newRow("echo on edit") << int(QLineEdit::PasswordEchoOnEdit) << 32767 << "abcd" << mask.repeated(4);
    QTest::newRow("no echo") << int(QLineEdit::NoEcho) << 32767 << "abc" << QString();
}

// Compares two paintings made in the same run instead of a stored picture, so fonts and styles may
// differ between machines.
void tst_GridEditors::stringPainting()
{
    QFETCH(int, echo);
    QFETCH(int, maxLength);
    QFETCH(QString, value);
    QFETCH(QString, paintedAs);
    Fixture f;
    GridStringEditorRepository repository;
    repository.setEchoMode(QLineEdit::EchoMode(echo));
    repository.setMaxLength(maxLength);
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    editor->updateContext(value);

    GridStringEditorRepository plain;
    std::unique_ptr<GridEditorBase> reference(f.make(&plain));
    reference->updateContext(paintedAs);
    const QImage painted = paintCell(editor.get());
    QCOMPARE(painted, paintCell(reference.get()));
    // Without this check two blank images would pass as equal. Ink must be missing exactly when
    // the expected text is empty.
    QCOMPARE(inkPixels(painted) == 0, paintedAs.isEmpty());
}

// The tooltip depends on the latest painting, so each check first paints the cell at the width it
// is about.
void tst_GridEditors::stringToolTip()
{
    Fixture f;
    GridStringEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    const QString longText = QStringLiteral("a text far too long for a narrow cell");
    editor->updateContext(longText);
    // 800 pixels give the whole text room, so there is nothing for a tooltip to add. At 40 pixels
    // the text is cut and the tooltip has to give it in full.
    paintCell(editor.get(), QSize(200 * 4, 24));
    QVERIFY(editor->getToolTipText().isEmpty());
    paintCell(editor.get(), QSize(40, 24));
    QCOMPARE(editor->getToolTipText(), longText);
    repository.setHintVisible(false);
    QVERIFY(editor->getToolTipText().isEmpty());
    repository.setHintVisible(true);
    repository.setEchoMode(QLineEdit::Password);
    // Even in a cell of 20 pixels a password gets no tooltip, which would otherwise show the text
    // the cell hides.
    paintCell(editor.get(), QSize(20, 24));
    QVERIFY(editor->getToolTipText().isEmpty());

    // A link paints blue and underlined, but only outside a selection.
    GridStringEditorRepository link;
    link.setHLink(true);
    std::unique_ptr<GridEditorBase> linked(f.make(&link));
    linked->updateContext(QStringLiteral("link"));
    const QImage image = paintCell(linked.get());
    // White has full red and black has no blue, so neither the ground nor ordinary black text
    // meets both limits. One matching pixel is enough.
    bool blue = false;
    for (int y = 0; y < image.height() && !blue; ++y)
        for (int x = 0; x < image.width() && !blue; ++x)
            blue = qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100;
    QVERIFY(blue);
}

void tst_GridEditors::stringWidgetFollowsRepository()
{
    Fixture f;
    GridStringEditorRepository repository;
    QIntValidator validator;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    editor->setEditMode(true);
    QLineEdit *edit = lineEditOf(editor.get());
    // This is the alignment of TestSite, not the default alignment of the repository.
    QCOMPARE(edit->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The widget is already open here, so these setters have to reach it through the repository's
    // link to its editors and not at the next opening.
    repository.setMaxLength(4);
    repository.setEchoMode(QLineEdit::Password);
    repository.setValidator(&validator);
    repository.setTransparentBackground(false);
    QCOMPARE(edit->maxLength(), 4);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->validator(), &validator);
    QVERIFY(!edit->testAttribute(Qt::WA_NoSystemBackground));
    // The validator goes before the repository: the widget loses it too.
    repository.setValidator(nullptr);
    QVERIFY(edit->validator() == nullptr);
    repository.setAutoSelect(true);
    // Four characters, as many as the limit of 4 set above allows, so the selection can be
    // compared with the whole text.
    editor->updateContext(QStringLiteral("1234"));
    // The focus event is handed to the editor directly, so the test needs neither a shown window
    // nor real keyboard focus.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    editor->focusInEvent(&focus);
    QCOMPARE(edit->selectedText(), QStringLiteral("1234"));
}

// The override cursor is a stack shared by the whole application. Each cursor pushed on hover must
// be popped once, or the hand would stay on screen and also disturb later tests.
void tst_GridEditors::linkCursor()
{
    Fixture f;
    GridStringEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    editor->mouseOverEvent(&enter);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    repository.setHLink(true);
    editor->mouseOverEvent(&enter);
    // Hovering twice must push one cursor. With two, the single mouseOutEvent() below would leave
    // a hand on the stack.
    editor->mouseOverEvent(&enter);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // The flag going off while hovered still gives the cursor back once.
    repository.setHLink(false);
    editor->mouseOutEvent();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // A cell deleted under the mouse does not leave the hand behind.
    repository.setHLink(true);
    editor->mouseOverEvent(&enter);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    // No mouseOutEvent() comes first, so destroying the editor has to restore the cursor by
    // itself.
    editor.reset();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // In edit mode the widget has its own cursor.
    std::unique_ptr<GridEditorBase> editing(f.make(&repository));
    editing->setEditMode(true);
    editing->mouseOverEvent(&enter);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_GridEditors::memoHtmlPostsHtml()
{
    Fixture f;
    GridMemoEditorRepository repository;
    repository.setHTML(true);
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("<b>bold</b>"));
    auto *edit = qobject_cast<QTextEdit *>(editor->getCellWidget());
    QVERIFY(edit != nullptr);
    QVERIFY(!editor->isContextModified());
    // Text typed at the end takes on the bold format before the cursor. "bolder" is then one run
    // in the HTML; with a change of format, tags would split it and the search below would fail.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("er"));
    QVERIFY(editor->isContextModified());
    QVERIFY(f.post(editor.get()));
    const QString stored = f.model.data(f.site.index).toString();
    QVERIFY2(stored.contains(QLatin1String("<html")), qPrintable(stored));
    QVERIFY(stored.contains(QLatin1String("bolder")));
    // Its display text is the plain text.
    QCOMPARE(repository.convertToText(stored).trimmed(), QStringLiteral("bolder"));

    // The plain flag posts the plain text.
    repository.setHTML(false);
    editor->updateContext(QStringLiteral("<b>x</b>"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("y"));
    QVERIFY(f.post(editor.get()));
    QVERIFY(f.model.data(f.site.index).toString().startsWith(QLatin1String("<b>x</b>")));
}

void tst_GridEditors::memoHundredThousandCharacters()
{
    Fixture f;
    GridMemoEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    QString text;
    text.reserve(100000);
    // Appends "word0 ", "word1 " and so on up to "word999 ", then starts over, until there are at
    // least 100000 characters. The truncation gives an exact length to compare with.
    for (int i = 0; text.size() < 100000; ++i)
        text += QStringLiteral("word%1 ").arg(i % 1000);
    text.truncate(100000);
    f.model.setData(f.site.index, text);

    editor->updateContext(f.model.data(f.site.index));
    QVERIFY(inkPixels(paintCell(editor.get(), QSize(200, 60))) > 0);
    // Far taller than the painted cell: the height must come from the full text and not from the
    // part that fits.
    QVERIFY(repository.heightForWidth(200, QApplication::font(), text) > 1000);

    editor->setEditMode(true);
    editor->updateContext(f.model.data(f.site.index));
    auto *edit = qobject_cast<QTextEdit *>(editor->getCellWidget());
    // The widget must take the text without cutting or adding anything, or the post at the end
    // would damage a value the user barely touched.
    QCOMPARE(edit->toPlainText().size(), 100000);
    QVERIFY(!editor->isContextModified());
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("Z"));
    QVERIFY(f.post(editor.get()));
    const QString stored = f.model.data(f.site.index).toString();
    // The 100000 loaded characters and the one typed.
    QCOMPARE(stored.size(), 100001);
    QVERIFY(stored.endsWith(QLatin1Char('Z')));
}

void tst_GridEditors::memoLinks()
{
    Fixture f;
    GridMemoEditorRepository repository;
    repository.setHTML(true);
    // Top left puts the link at a known place, which the points below rely on.
    repository.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    editor->updateContext(QStringLiteral("<a href=\"go:there\">link</a> and plain text after it"));
    // Painting comes before the mouse events, and the points below are chosen for this cell of 400
    // by 40 pixels.
    paintCell(editor.get(), QSize(400, 40));
    auto *memo = static_cast<GridMemoEditor *>(editor.get());
    QTextDocument *document = memo->document();
    QVERIFY(document->toPlainText().startsWith(QLatin1String("link")));

    // Just inside the first line and near its left end, where the link starts. The other point
    // lies on the same line near the right edge, well clear of the link.
    const QPointF onLink(5, document->documentMargin() + 5);
    const QPointF onPlain(380, document->documentMargin() + 5);
    QMouseEvent move(QEvent::MouseMove, onLink, onLink, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    editor->mouseMoveEvent(&move);
    QMouseEvent away(QEvent::MouseMove, onPlain, onPlain, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    editor->mouseMoveEvent(&away);
    // One change on entering the link and one on leaving it, in this order and without repeats.
    QCOMPARE(f.site.cursors, (QList<Qt::CursorShape>{Qt::PointingHandCursor, Qt::ArrowCursor}));

    QMouseEvent click(QEvent::MouseButtonRelease, onLink, onLink, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    editor->mouseClickEvent(&click);
    QMouseEvent plainClick(QEvent::MouseButtonRelease, onPlain, onPlain, Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    editor->mouseClickEvent(&plainClick);
    // The anchor arrives exactly as written in the href, and the click beside the link reports
    // nothing.
    QCOMPARE(f.site.links, QStringList{QStringLiteral("go:there")});
}

void tst_GridEditors::memoSizes()
{
    Fixture f;
    GridMemoEditorRepository repository;
    repository.initialize(f.view, f.binding.get());
    const QFont font = QApplication::font();
    QCOMPARE(repository.widthForHeight(40, font, QString()), -1);
    QVERIFY(repository.widthForHeight(40, font, QStringLiteral("some words")) > 0);
    const int one = repository.heightForWidth(300, font, QStringLiteral("line"));
    const int three = repository.heightForWidth(300, font, QStringLiteral("line\nline\nline"));
    QVERIFY(one > 0);
    // With a line height L and a fixed extra e in each result, this reads 3L + e > 2L + 2e - 8, or
    // L > e - 8. It shows that line breaks add height without pinning exact font metrics.
    QVERIFY(three > 2 * one - 2 * 4);
    // Narrower wraps more.
    const QString words = QStringLiteral("many words that wrap in a narrow column");
    QVERIFY(repository.heightForWidth(60, font, words) > repository.heightForWidth(600, font, words));
}

void tst_GridEditors::cellBoard()
{
    // The kinds side by side, as cells paint them; saved for a look when
    // ZVL_SHOT_DIR names a folder.
    Fixture f;
    GridStringEditorRepository plain;
    plain.setIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    GridStringEditorRepository link;
    link.setHLink(true);
    GridStringEditorRepository password;
    password.setEchoMode(QLineEdit::Password);
    GridMemoEditorRepository memo;
    memo.setHTML(true);
    memo.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    struct Row
    {
        // Points to one of the repositories above. Two rows may share one, as the first two do.
        GridEditorRepository *repository;
        QString value;
        QStyle::State state;
    };
    // The order is part of the test: the pixel checks at the end expect the selected cell at index
    // 1 and the memo at index 4.
    const QList<Row> rows{
        {&plain, QStringLiteral("Plain text with an icon"), QStyle::State_Enabled},
        {&plain, QStringLiteral("Selected cell"), QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active},
        {&link, QStringLiteral("https://example.org"), QStyle::State_Enabled},
        {&password, QStringLiteral("secret"), QStyle::State_Enabled},
        {&memo, QStringLiteral("<b>Bold</b> memo with a <a href=\"x\">link</a> that wraps onto a second line"),
         QStyle::State_Enabled},
    };
    const QSize cell(200, 40);
    // One extra row holds the open line edit: five painted cells and that one make 200 by 240
    // pixels.
    QImage board(cell.width(), cell.height() * (rows.size() + 1), QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::white);
    QPainter painter(&board);
    // Declared after the repositories, so the editors are destroyed before them.
    std::vector<std::unique_ptr<GridEditorBase>> editors;
    for (int i = 0; i < rows.size(); ++i) {
        editors.emplace_back(f.make(rows[i].repository));
        editors.back()->updateContext(rows[i].value);
        GridEditorStyleOption option;
        option.rect = QRect(QPoint(0, i * cell.height()), cell);
        option.state = rows[i].state;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        option.decorationSize = QSize(16, 16);
        option.decorationAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.direction = Qt::LeftToRight;
        // The selection background is filled here, ahead of the editor, which then draws its
        // content over it.
        if (rows[i].state & QStyle::State_Selected)
            painter.fillRect(option.rect, option.palette.highlight());
        // Keeps pen, font or clip changes of one editor from reaching the next, as all of them
        // share this painter.
        painter.save();
        editors.back()->paintEvent(painter, option);
        painter.restore();
    }
    // The last row: a line edit in edit mode, as it sits on its cell.
    f.grid.show();
    GridStringEditorRepository editing;
    std::unique_ptr<GridEditorBase> editor(f.make(&editing));
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("Being edited"));
    QWidget *edit = editor->getCellWidget();
    // The site's rectangle is in the grid's coordinates and places the live widget. Its picture
    // goes onto the board separately, at y = 200.
    edit->setGeometry(f.site.geometry());
    edit->show();
    painter.drawPixmap(0, rows.size() * cell.height(), edit->grab());
    // The painter has to let go of the image before it is saved and its pixels are read.
    painter.end();
    // The picture is meant for a person to look at: whether it could be saved has no effect on the
    // test result.
    if (!qEnvironmentVariableIsEmpty("ZVL_SHOT_DIR"))
        board.save(qEnvironmentVariable("ZVL_SHOT_DIR") + QStringLiteral("/editors.png"));

    // The selected row paints its text in the highlighted-text colour.
    const QColor highlighted = QApplication::palette().color(QPalette::HighlightedText);
    // Counts exact matches, so blended glyph edges are left out. More than 10 full-colour pixels,
    // searched in y from 40 to 79, are enough to show that the text took that colour.
    int selectedInk = 0;
    for (int y = cell.height(); y < 2 * cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            selectedInk += board.pixelColor(x, y) == highlighted ? 1 : 0;
    QVERIFY(selectedInk > 10);
    // The memo shows its two lines.
    // (Runs of inked rows at least 5 pixels tall: an underline is no line.)
    int memoLines = 0;
    int run = 0;
    // Runs one step past the cell, from y = 160 to 200. At 200 the inner loop reads no pixel and
    // the row counts as blank, which closes a run that touches the bottom edge and keeps the line
    // edit's row out of the count.
    for (int y = 4 * cell.height(); y <= 5 * cell.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < 5 * cell.height() && x < cell.width() && !ink; ++x)
            ink = board.pixel(x, y) != qRgb(255, 255, 255);
        if (ink) {
            ++run;
            continue;
        }
        // Each blank row ends a run. A text line some ten rows tall adds 1, while a detached
        // underline one row tall adds 0.
        memoLines += run >= 5 ? 1 : 0;
        run = 0;
    }
    QCOMPARE(memoLines, 2);
}

// Deleting a parent widget deletes the editor's widget with it, behind the editor's back. The
// editor has to notice, and later setter calls, loads and closing must cope without a widget. The
// same is then tried with the memo.
void tst_GridEditors::hostDeletesParentWhileEditing()
{
    Fixture f;
    auto *host = new QWidget(&f.grid);
    f.site.host = host;
    GridStringEditorRepository repository;
    std::unique_ptr<GridEditorBase> editor(f.make(&repository));
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("x"));
    QVERIFY(editor->getCellWidget() != nullptr);
    delete host;
    QVERIFY(editor->getCellWidget() == nullptr);
    // Notifies an editor that is still in edit mode but has lost its widget.
    repository.setMaxLength(3);
    editor->updateContext(QStringLiteral("y"));
    editor->setEditMode(false);
    editor.reset();

    GridMemoEditorRepository memo;
    f.site.host = new QWidget(&f.grid);
    std::unique_ptr<GridEditorBase> memoEditor(f.make(&memo));
    memoEditor->setEditMode(true);
    // Deletes through the guarded pointer, which then reads null, so the site has no parent to
    // offer from here on.
    delete f.site.host.data();
    memo.setHTML(true);
    memoEditor->updateContext(QStringLiteral("z"));
}

// Takes the repository away from under an open editor. Painting, the tooltip, typing, validating
// and closing all have to work without one.
void tst_GridEditors::repositoryGoesFirst()
{
    Fixture f;
    // On the heap, so that it can be deleted while the editor lives on.
    auto *repository = new GridStringEditorRepository;
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("kept"));
    delete repository;
    QVERIFY(editor->editorRepository() == nullptr);
    paintCell(editor.get());
    QVERIFY(editor->getToolTipText().isEmpty());
    type(editor.get(), QStringLiteral("!"));
    // With no repository and no handler connected, there is nothing that could reject the typed
    // value.
    QVERIFY(editor->validate());
    editor->setEditMode(false);
}

void tst_GridEditors::editorDeletedInsideValidation()
{
    Fixture f;
    GridStringEditorRepository repository;
    // Guarded and not owned, because the handler deletes the editor itself; a unique_ptr would
    // delete it a second time.
    QPointer<GridEditorBase> editor = f.make(&repository);
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("a"));
    connect(f.view, &GridViewBase::editorValidating, this, [&](EditorValidationEventArgs *args) {
        args->setHandled(true);
        delete editor.data();
    });
    type(editor.data(), QStringLiteral("b"));
    // The editor disappears while its own validate() is running. The call must return false
    // without touching its members again, so that a caller such as post() stops there.
    QVERIFY(!editor->validate());
    QVERIFY(editor == nullptr);
    // The editor must have signed off from its repository, or later notifications would go to a
    // deleted object.
    QVERIFY(repository.editors().isEmpty());
    // Lets any deletion put off until later happen while the fixture still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_GridEditors::editorDeletedInsideModifying()
{
    // A host that closes the cell from the modification signal, while the
    // line edit is still inside its key handler.
    Fixture f;
    GridStringEditorRepository repository;
    QPointer<GridEditorBase> editor = f.make(&repository);
    editor->setEditMode(true);
    editor->updateContext(QStringLiteral("a"));
    // Taken beforehand, since the editor is gone by the time the widget is looked at again.
    QPointer<QWidget> edit = editor->getCellWidget();
    connect(f.view, &GridViewBase::editorModifying, this, [&](GridEditor *) { delete editor.data(); });
    // The key press triggers the deletion of the editor, but the line edit has to survive until
    // its handler returns. It may go only with the deferred deletions delivered below.
    QTest::keyClick(edit.data(), Qt::Key_B);
    QVERIFY(editor == nullptr);
    QVERIFY(repository.editors().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(edit == nullptr);
}

// Supplies main() with a QApplication, which the widgets, fonts and styles used above need.
QTEST_MAIN(tst_GridEditors)
#include "tst_grideditors.moc"
