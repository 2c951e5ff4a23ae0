// SPDX-License-Identifier: MIT
#include <grideditor.h>
#include <grideditorchoice.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>
#include <QtTest/qtest.h>

namespace
{
// The editor framework's type numbers, by name.
enum
{
    // The numbers are written out here instead of being taken from GridEditor::Type, so the table
    // does not follow a renumbering there. The rows cast them to int because a test column accepts
    // only its exact type.
    Auto = 0,
    String = 1,
    Memo = 2,
    ComboBoxBlob = 3,
    Numeric = 4,
    CheckBox = 5,
    Color = 6,
    ComboBox = 7,
    Table = 8,
    DateTime = 9,
    Time = 10,
    Date = 11,
    Picture = 12,
    ComboBoxPicture = 13,
    DelegateAdapter = 14,
    ProgressBar = 15,
    Custom = 16
};

// A value type that no editor is made for, used to reach the fallback to String.
struct UserValue
{
    int x = 0;
};
} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(UserValue)

class tst_GridEditorChoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choice_data();
    void choice();
};

void tst_GridEditorChoice::choice_data()
{
    // The first two columns are the input of zvl_choose_editor(), the other four the expected
    // fields of its result.
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QMetaType>("valueType");
    QTest::addColumn<int>("repository");
    // The flag set as a plain integer: 8 is a single flag, 14 is 8 + 4 + 2, 15 adds 1 and 31 adds
    // 16.
    QTest::addColumn<int>("summaries");
    // True in one row only, the check box chosen by the column.
    QTest::addColumn<bool>("keep");
    // True only for the four integer types with the column left automatic. A double, or a column
    // set to Numeric, keeps its decimals.
    QTest::addColumn<bool>("zeroDecimals");
    // A default-constructed QMetaType is invalid and stands for a cell without a value.
    const QMetaType none;
    // By the display value, the column's type left automatic.
    QTest::newRow("no value") << int(Auto) << none << int(String) << 8 << false << false;
    QTest::newRow("QString") << int(Auto) << QMetaType::fromType<QString>() << int(String) << 8 << false << false;
    QTest::newRow("QByteArray") << int(Auto) << QMetaType::fromType<QByteArray>() << int(String) << 8 << false << false;
    QTest::newRow("QFont") << int(Auto) << QMetaType::fromType<QFont>() << int(String) << 8 << false << false;
    QTest::newRow("user type") << int(Auto) << QMetaType::fromType<UserValue>() << int(String) << 8 << false << false;
    // Gets the String editor like the rows above, but with 14 for the summaries instead of 8.
    QTest::newRow("QChar") << int(Auto) << QMetaType::fromType<QChar>() << int(String) << 14 << false << false;
    QTest::newRow("qlonglong") << int(Auto) << QMetaType::fromType<qlonglong>() << int(Numeric) << 31 << false << true;
    QTest::newRow("qulonglong") << int(Auto) << QMetaType::fromType<qulonglong>() << int(Numeric) << 31 << false
                                << true;
    QTest::newRow("double") << int(Auto) << QMetaType::fromType<double>() << int(Numeric) << 31 << false << false;
    QTest::newRow("int") << int(Auto) << QMetaType::fromType<int>() << int(Numeric) << 31 << false << true;
    QTest::newRow("uint") << int(Auto) << QMetaType::fromType<uint>() << int(Numeric) << 31 << false << true;
    // Chosen from the value, a check box gets 15 and does not keep the summaries. Compare the
    // explicit CheckBox row further down, which expects 8 and keeps them.
    QTest::newRow("bool") << int(Auto) << QMetaType::fromType<bool>() << int(CheckBox) << 15 << false << false;
    QTest::newRow("QColor") << int(Auto) << QMetaType::fromType<QColor>() << int(Color) << 8 << false << false;
    QTest::newRow("QVariantMap") << int(Auto) << QMetaType::fromType<QVariantMap>() << int(ComboBox) << 8 << false
                                 << false;
    QTest::newRow("QVariantList") << int(Auto) << QMetaType::fromType<QVariantList>() << int(ComboBox) << 8 << false
                                  << false;
    QTest::newRow("QStringList") << int(Auto) << QMetaType::fromType<QStringList>() << int(ComboBox) << 8 << false
                                 << false;
    QTest::newRow("QDateTime") << int(Auto) << QMetaType::fromType<QDateTime>() << int(DateTime) << 14 << false
                               << false;
    // A time takes 31, while a date, with or without a time, takes 14.
    QTest::newRow("QTime") << int(Auto) << QMetaType::fromType<QTime>() << int(Time) << 31 << false << false;
    QTest::newRow("QDate") << int(Auto) << QMetaType::fromType<QDate>() << int(Date) << 14 << false << false;
    // The four picture types lead to the combo box variant. The plain Picture editor comes only
    // from the column's own setting.
    QTest::newRow("QPixmap") << int(Auto) << QMetaType::fromType<QPixmap>() << int(ComboBoxPicture) << 8 << false
                             << false;
    QTest::newRow("QIcon") << int(Auto) << QMetaType::fromType<QIcon>() << int(ComboBoxPicture) << 8 << false << false;
    QTest::newRow("QImage") << int(Auto) << QMetaType::fromType<QImage>() << int(ComboBoxPicture) << 8 << false
                            << false;
    QTest::newRow("QBitmap") << int(Auto) << QMetaType::fromType<QBitmap>() << int(ComboBoxPicture) << 8 << false
                             << false;
    // By the column's editor type, whatever the value.
    const QMetaType anInt = QMetaType::fromType<int>();
    // Left automatic, an int would give Numeric, 31 and zero decimals, as in the "int" row. Using
    // int in nearly all rows below therefore shows that the column's type wins over the value's.
    QTest::newRow("string over int") << int(String) << anInt << int(String) << 8 << false << false;
    QTest::newRow("memo") << int(Memo) << anInt << int(Memo) << 8 << false << false;
    QTest::newRow("blob") << int(ComboBoxBlob) << anInt << int(ComboBoxBlob) << 8 << false << false;
    // Differs from the automatic "int" row only in zeroDecimals: an explicit Numeric does not drop
    // the decimals, even over an integer value.
    QTest::newRow("numeric over int keeps decimals") << int(Numeric) << anInt << int(Numeric) << 31 << false << false;
    QTest::newRow("check box keeps summaries") << int(CheckBox) << QMetaType::fromType<bool>() << int(CheckBox) << 8
                                               << true << false;
    QTest::newRow("colour") << int(Color) << anInt << int(Color) << 8 << false << false;
    QTest::newRow("combo box") << int(ComboBox) << anInt << int(ComboBox) << 8 << false << false;
    QTest::newRow("table") << int(Table) << anInt << int(Table) << 8 << false << false;
    // The explicit date and time types expect the same summaries as their automatic counterparts:
    // 14, 31 and 14.
    QTest::newRow("date and time") << int(DateTime) << anInt << int(DateTime) << 14 << false << false;
    QTest::newRow("time") << int(Time) << anInt << int(Time) << 31 << false << false;
    QTest::newRow("date") << int(Date) << anInt << int(Date) << 14 << false << false;
    QTest::newRow("picture") << int(Picture) << anInt << int(Picture) << 8 << false << false;
    QTest::newRow("picture combo box") << int(ComboBoxPicture) << anInt << int(ComboBoxPicture) << 8 << false << false;
    QTest::newRow("delegate adapter") << int(DelegateAdapter) << anInt << int(DelegateAdapter) << 8 << false << false;
    QTest::newRow("progress bar") << int(ProgressBar) << anInt << int(ProgressBar) << 31 << false << false;
    // Custom is the one named type that is not passed through: it becomes String, just like the
    // unknown number below.
    QTest::newRow("custom") << int(Custom) << anInt << int(String) << 8 << false << false;
    // The 31 is an editor type here, not a set of summaries. It lies beyond the last number, 16,
    // and has to end at String instead of being handed on.
    QTest::newRow("unknown number") << 31 << anInt << int(String) << 8 << false << false;
}

void tst_GridEditorChoice::choice()
{
    QFETCH(int, editorType);
    QFETCH(QMetaType, valueType);
    QFETCH(int, repository);
    QFETCH(int, summaries);
    QFETCH(bool, keep);
    QFETCH(bool, zeroDecimals);
    // The choice depends on the two types alone, so no column, view or cell value has to be built.
    const GridEditorChoice choice = zvl_choose_editor(GridEditor::Type(editorType), valueType);
    // Enumerations and flags are compared as integers, so a failure prints the numbers used in the
    // table.
    QCOMPARE(int(choice.repositoryType), repository);
    QCOMPARE(int(choice.summaryTypes.toInt()), summaries);
    QCOMPARE(choice.keepSummaryTypes, keep);
    QCOMPARE(choice.zeroDecimals, zeroDecimals);
}

// Creates only a QCoreApplication. That is enough because the rows name types such as QPixmap
// without building a value. A row that creates a pixmap would need a GUI application.
QTEST_GUILESS_MAIN(tst_GridEditorChoice)
#include "tst_grideditorchoice.moc"
