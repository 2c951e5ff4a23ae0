// SPDX-License-Identifier: MIT
#include <ribbonbar.h>
#include <ribbonglobal.h>
#include <ribbonmainwindow.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QResource>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>

// A process keeps the first ribbon translator it installs, so every load case
// runs in a child process of its own: this program started again with the
// case's steps, printing what each step answered.
//   ui=<tag>       the default locale, whose UI languages an empty load tries
//   load=<text>    RibbonBar::loadTranslation(text), printed as "load 1" or "load 0"
//   window         a RibbonMainWindow built (it loads for the UI languages)
//   file           loadTranslation with the absolute path of a copy of de_DE.qm
// Afterwards the child prints the texts the test compares.
namespace
{
// Has to be the first argument: runChild puts it there and main compares it with argv[1] alone.
const char *const CaseOption = "--translation-case";

// Carries out the steps in order, then prints three closing lines. An unknown step or a failed
// copy ends with exit code 2, which runChild turns into "child failed".
int runCase(const QStringList &steps)
{
    // Writing is buffered and reaches stdout when the stream is destroyed at return. The encoding
    // has to match the fromUtf8 in runChild, or the German, Russian and Chinese texts would not
    // compare equal.
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // Declared outside the loop so that the copied catalogue exists until the closing lines are
    // printed; the directory is removed at return.
    QTemporaryDir folder;
    for (const QString &step : steps) {
        // Takes what follows the first '='. "load=de_DE" gives "de_DE", while "load=" gives an
        // empty text, which is the load for the UI languages.
        const QString value = step.section(QLatin1Char('='), 1);
        if (step.startsWith(QLatin1String("ui="))) {
            QLocale::setDefault(QLocale(value));
        } else if (step.startsWith(QLatin1String("load="))) {
            out << "load " << int(RibbonBar::loadTranslation(value)) << '\n';
        } else if (step == QLatin1String("window")) {
            // The window is destroyed at the end of this branch, before later steps run, so the
            // closing lines also show that the translation outlives the window that loaded it.
            RibbonMainWindow window;
            out << "window " << window.objectName() << '\n';
        } else if (step == QLatin1String("file")) {
            const QString path = folder.filePath(QStringLiteral("x.qm"));
            // QFile::copy does not overwrite, so a second "file" step in the same case would end
            // here with code 2.
            if (!QFile::copy(QStringLiteral(":/translations/ribbon/de_DE.qm"), path))
                return 2;
            // Has no parent and is not installed, so it neither changes the printed texts nor
            // counts in the "translators" line.
            QTranslator probe;
            // The copy itself is a sound catalogue: only the path makes it refused.
            out << "probe " << int(probe.load(path)) << '\n';
            out << "load " << int(RibbonBar::loadTranslation(path)) << '\n';
        } else {
            return 2;
        }
    }
    out << "minimize " << RibbonBar::tr_compatible(ZvlRibbonMinimizeActionString) << '\n';
    // Asks Qt directly under another context, so the case covers a text that does not go through
    // tr_compatible.
    out << "form " << QCoreApplication::translate("RibbonRenameDialog", "&Display Name:") << '\n';
    // Counts the translators owned by the application object. Two successful loads still give 1,
    // and refused loads give 0.
    out << "translators " << QCoreApplication::instance()->findChildren<QTranslator *>().size() << '\n';
    return 0;
}

// Starts this program again with the steps and returns its output lines. On failure the list holds
// one text that matches no expected list, so the comparison fails and shows it.
QStringList runChild(const QStringList &steps)
{
    QProcess child;
    // Warnings of the child go to the test's own error output and stay out of the compared lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{ QLatin1String(CaseOption) };
    arguments += steps;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The wait, up to 60 seconds, comes first because exit status and code mean something only
    // once the child has ended. It also returns false if the child could not start.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return { QStringLiteral("child failed") };
    // The output ends with a newline, which would otherwise add an empty last entry.
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// The loading and locale tests work through child processes. The others run in this process and
// rely on no translator being installed here, so a load added to one of them would affect the
// rest.
class tst_RibbonTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loading_data();
    void loading();
    void locales_data();
    void locales();
    void texts_data();
    void texts();
    void trCompatible();
    void compressedTree();
};

// Each row pairs the steps with the exact output lines in order. A "ui=" step prints nothing, a
// "load=" step one line and "file" two.
void tst_RibbonTranslations::loading_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    const QString english = QStringLiteral("minimize Minimize the Ribbon");
    const QString englishForm = QStringLiteral("form &Display Name:");
    const QString german = QStringLiteral("minimize Menüband minimieren");
    const QString germanForm = QStringLiteral("form &Anzeigename:");
    const QString none = QStringLiteral("translators 0");
    const QString one = QStringLiteral("translators 1");

    QTest::newRow("English UI languages: nothing loads")
        << QStringList{ "ui=en_US", "load=" } << QStringList{ "load 0", english, englishForm, none };
    QTest::newRow("German UI languages load de_DE")
        << QStringList{ "ui=de_DE", "load=" } << QStringList{ "load 1", german, germanForm, one };
    // The French load still answers 1, although the German texts loaded by the window stay in
    // place.
    QTest::newRow("main window loads for the UI languages")
        << QStringList{ "ui=de_DE", "window", "load=fr_FR" }
        << QStringList{ "window RibbonMainWindow", "load 1", german, germanForm, one };
    // An answer of 1 does not prove that texts changed: the translator is counted, yet both texts
    // remain English.
    QTest::newRow("Italian loads and translates nothing")
        << QStringList{ "load=it_IT" } << QStringList{ "load 1", english, englishForm, one };
    QTest::newRow("French after German stays German")
        << QStringList{ "load=de_DE", "load=fr_FR" } << QStringList{ "load 1", "load 1", german, germanForm, one };
    QTest::newRow("a failed load keeps the next one possible")
        << QStringList{ "load=xx_YY", "load=de_DE" } << QStringList{ "load 0", "load 1", german, germanForm, one };
    // "probe 1" and the first "load 0" come from the "file" step; the last "load 1" shows that the
    // refusal does not block a later load by tag.
    QTest::newRow("absolute path refused")
        << QStringList{ "file", "load=de_DE" } << QStringList{ "probe 1", "load 0", "load 1", german, germanForm, one };
    QTest::newRow("relative path refused") << QStringList{ "load=../de_DE", "load=ribbon/de_DE" }
                                           << QStringList{ "load 0", "load 0", english, englishForm, none };
    QTest::newRow("file name with suffix refused")
        << QStringList{ "load=de_DE.qm" } << QStringList{ "load 0", english, englishForm, none };
    QTest::newRow("dash form of the tag")
        << QStringList{ "load=de-DE" } << QStringList{ "load 0", english, englishForm, none };
}

void tst_RibbonTranslations::loading()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QCOMPARE(runChild(steps), expected);
}

void tst_RibbonTranslations::locales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("minimize");
    QTest::addColumn<QString>("form");

    // QTestLib stores a plain literal as QString, which fits the "locale" column.
    QTest::newRow("de_DE") << "de_DE" << QStringLiteral("Menüband minimieren") << QStringLiteral("&Anzeigename:");
    QTest::newRow("fr_FR") << "fr_FR" << QStringLiteral("Réduire le ruban") << QStringLiteral("&Nom d'affichage :");
    QTest::newRow("pl_PL") << "pl_PL" << QStringLiteral("Minimalizuj wstążkę") << QStringLiteral("&Nazwa wyświetlana:");
    QTest::newRow("ru_RU") << "ru_RU" << QStringLiteral("Свернуть ленту") << QStringLiteral("&Отображаемое имя:");
    QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("最小化功能区") << QStringLiteral("显示名称(&D):");
}

void tst_RibbonTranslations::locales()
{
    QFETCH(QString, locale);
    QFETCH(QString, minimize);
    QFETCH(QString, form);
    const QStringList expected{ QStringLiteral("load 1"), QStringLiteral("minimize ") + minimize,
                                QStringLiteral("form ") + form, QStringLiteral("translators 1") };
    QCOMPARE(runChild({ QStringLiteral("load=") + locale }), expected);
}

void tst_RibbonTranslations::texts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("english");
    // The conversion is needed because a const char * streamed into a row would be stored as
    // QString and not fit the QByteArray columns.
    const auto row = [](const char *name, const char *text, const char *english) {
        QTest::newRow(name) << QByteArray(text) << QByteArray(english);
    };
    // The placeholder belongs to the text; trCompatible fills it with arg(3) to get "Item 3".
    row("GalleryItem", ZvlRibbonGalleryItemString, "Item %1");
    row("SearchBarSuggestedActions", ZvlRibbonSearchBarSuggestedActionsString, "Suggested Actions");
    row("SearchBarActions", ZvlRibbonSearchBarActionsString, "Actions");
    row("SearchBarHelp", ZvlRibbonSearchBarHelpString, "Help");
    row("SearchBarGetHelp", ZvlRibbonSearchBarGetHelpString, "Get help with");
    row("SearchBarSearch", ZvlRibbonSearchBarSearchString, "Search...");
    row("AddCommandWarning", ZvlRibbonAddCommandWarningString,
        "One should add commands to custom groups. To create a group, choose page in list and press button "
        "'Create group'.");
    row("NewGroup", ZvlRibbonNewGroupString, "New Group");
    row("NewPage", ZvlRibbonNewPageString, "New Page");
    row("Separator", ZvlRibbonSeparatorString, "<Separator>");
    row("Untitled", ZvlRibbonUntitledString, "Untitled");
    row("RecentDocuments", ZvlRibbonRecentDocumentsString, "Recent Documents");
    row("SimplifiedRibbonActionToolTips", ZvlRibbonSimplifiedRibbonActionToolTipsString,
        "Turn on/off Ribbon Simplified Mode");
    row("SimplifiedRibbonAction", ZvlRibbonSimplifiedRibbonActionString, "Simplified Ribbon");
    row("MinimizeAction", ZvlRibbonMinimizeActionString, "Minimize the Ribbon");
    row("CustomizeAction", ZvlRibbonCustomizeActionString, "Customize the Ribbon...");
    row("CustomizeDialogOptions", ZvlRibbonCustomizeDialogOptionsString, "Options");
    row("ShowQuickAccessToolBarAbove", ZvlRibbonShowQuickAccessToolBarAboveString,
        "Show Quick Access Toolbar Above the Ribbon");
    row("ShowQuickAccessToolBarBelow", ZvlRibbonShowQuickAccessToolBarBelowString,
        "Show Quick Access Toolbar Below the Ribbon");
    row("CustomizeQuickAccessToolBar", ZvlRibbonCustomizeQuickAccessToolBarString, "Customize Quick Access Toolbar");
    row("CustomizeQuickAccessToolBarDot", ZvlRibbonCustomizeQuickAccessToolBarDotString,
        "Customize Quick Access Toolbar...");
}

void tst_RibbonTranslations::texts()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, english);
    QCOMPARE(text, english);
    // This and the version check do not depend on the row and repeat for each one. The version
    // literal has to change together with the library's.
    QCOMPARE(ZvlRibbonGalleryItemSize, QSize(64, 48));
    QCOMPARE(QByteArray(getRibbonVersion()), QByteArray("8.0.1"));
}

void tst_RibbonTranslations::trCompatible()
{
    // This process installs no translator: every text is its source.
    QCOMPARE(RibbonBar::tr_compatible(ZvlRibbonGalleryItemString).arg(3), QStringLiteral("Item 3"));
    // A text without a translation comes back unchanged.
    QCOMPARE(RibbonBar::tr_compatible("No such text"), QStringLiteral("No such text"));
    QCOMPARE(RibbonBar::tr_compatible(ZvlRibbonSeparatorString, "a comment"), QStringLiteral("<Separator>"));
}

void tst_RibbonTranslations::compressedTree()
{
    // it_IT is left out of the compression check and tested below only for being present.
    for (const char *locale : { "de_DE", "fr_FR", "pl_PL", "ru_RU", "zh_CN" }) {
        const QResource catalogue(QStringLiteral(":/translations/ribbon/%1.qm").arg(QLatin1String(locale)));
        QVERIFY2(catalogue.isValid(), locale);
        // Also fails for a catalogue stored uncompressed, since that reports another algorithm.
        QCOMPARE(catalogue.compressionAlgorithm(), QResource::ZstdCompression);
    }
    QVERIFY(QResource(QStringLiteral(":/translations/ribbon/it_IT.qm")).isValid());
}

int main(int argc, char **argv)
{
    // Decided before QTest::qExec, which would otherwise try to read the option and the steps as
    // its own arguments.
    if (argc > 1 && qstrcmp(argv[1], CaseOption) == 0) {
        QApplication app(argc, argv);
        // Skips the program path and the option, leaving for example just "load=de_DE".
        QStringList steps = app.arguments().mid(2);
        return runCase(steps);
    }
    QApplication app(argc, argv);
    tst_RibbonTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ribbontranslations.moc"
