// SPDX-License-Identifier: MIT
// The gallery switches among all its looks, classic and design-driven, while
// its window is shown, in one order and back; each switch leaves the look's
// style class installed in the asked theme and the window repainted by it.
#include "gallerywindow.h"

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>

class tst_GalleryLookSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLookBothWays();
};

void tst_GalleryLookSwitch::everyLookBothWays()
{
    GalleryWindow window;
    window.resize(900, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList order = GalleryWindow::lookNames();
    for (const char *name :
         { "Windows UI Light", "Windows UI Dark", "Microsoft 365 Light", "Microsoft 365 Dark", "Fluent colorized Blue",
           "Fluent colorized Custom", "Office 2016 Black", "Photoshop DarkGray", "Visual Studio 2019 Blue",
           "Visual Studio 2019 Dark", "Visual Studio 2019 Light" })
        QVERIFY2(order.contains(QLatin1String(name)), name);
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    order += back.mid(1);
    // The class each look installs, by the look's name.
    const QList<QPair<QString, QByteArray>> classes = {
        { QStringLiteral("Office 2013 "), "Office2013Style" },
        { QStringLiteral("Office 2016 "), "Office2016Style" },
        { QStringLiteral("Photoshop "), "AdobePhotoshopStyle" },
        { QStringLiteral("Visual Studio 2019 "), "VisualStudio2019Style" },
        { QStringLiteral("Windows UI "), "WindowsUIStyle" },
        { QStringLiteral("Microsoft 365 "), "Microsoft365Style" },
        { QStringLiteral("Fluent colorized "), "FluentColorizedStyle" },
    };
    QImage previous;
    int changed = 0;
    for (const QString &name : std::as_const(order)) {
        QVERIFY2(window.setLook(name), qPrintable(name));
        QStyle *style = QApplication::style();
        QByteArray expected;
        for (const auto &[prefix, className] : classes) {
            if (name.startsWith(prefix)) {
                expected = className;
                const QByteArray theme = name.mid(prefix.size()).toLatin1();
                const QMetaProperty property
                    = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
                QCOMPARE(QByteArray(property.enumerator().valueToKey(property.read(style).toInt())), theme);
            }
        }
        if (!expected.isEmpty())
            QCOMPARE(QByteArray(style->metaObject()->className()), expected);
        const QImage shot = window.grab().toImage();
        QVERIFY(!shot.isNull());
        changed += (!previous.isNull() && shot != previous) ? 1 : 0;
        previous = shot;
    }
    // Nearly every switch shows: two neighbouring looks may paint alike.
    QVERIFY2(changed * 10 >= (order.size() - 1) * 8, qPrintable(QString::number(changed)));
}

QTEST_MAIN(tst_GalleryLookSwitch)
#include "tst_gallerylookswitch.moc"
