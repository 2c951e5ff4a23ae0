// SPDX-License-Identifier: MIT
#include <ZarvelStyle/kxresourcestring.h>
#include <ZarvelStyle/kxstyle.h>

#include <QtTest/qtest.h>

// What a host sees of the design style through the library's public headers.
class tst_KXStyleExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void publicClasses();
};

void tst_KXStyleExport::publicClasses()
{
    // The meta object and the members come from the library.
    QCOMPARE(KXStyle::staticMetaObject.className(), "KXStyle");
    QCOMPARE(KXStyle::staticMetaObject.superClass(), &CommonStyle::staticMetaObject);
    bool (KXStyle::*load)(const QString &) = &KXStyle::loadDesign;
    void (KXStyle::*scale)(qreal) = &KXStyle::setScaleFactor;
    QVERIFY(load != nullptr && scale != nullptr);
    QCOMPARE(QString(ResourceString::QtPushButton), QStringLiteral("Qt / PushButton"));
    QCOMPARE(QString(ResourceString::FlatFeature), QStringLiteral("[:flat]"));
}

QTEST_MAIN(tst_KXStyleExport)
#include "tst_kxstyleexport.moc"
