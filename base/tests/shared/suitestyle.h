// SPDX-License-Identifier: MIT
#ifndef TESTS_SUITESTYLE_H
#define TESTS_SUITESTYLE_H

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <commonstyle_p.h>

#include <QtWidgets/QStyleFactory>

// A common style over Fusion that answers isZarvelStyle() as told, as the
// suite's own styles answer true.
class SuiteStylePrivate : public CommonStylePrivate
{
public:
    bool suite = false;
    bool isZarvelStyle() const override { return suite; }
};

class SuiteStyle : public CommonStyle
{
public:
    explicit SuiteStyle(bool suite)
        : CommonStyle(*new SuiteStylePrivate)
    {
        // The base was built on a SuiteStylePrivate, so the downcast from the common private class
        // holds. The flag is set before the base style, so isZarvelStyle() already answers as told
        // when Fusion is attached.
        static_cast<SuiteStylePrivate *>(zvl_d_CommonStyle.get())->suite = suite;
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    CommonStylePrivate *d() const { return zvl_d_CommonStyle.get(); }
};

class PlainTab : public AbstractTab
{
public:
    using AbstractTab::AbstractTab;
};

class PlainTabBar : public AbstractTabBar
{
public:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        // The bar itself goes in as the first argument; the QObject passed by the caller is left
        // unused.
        return new PlainTab(this, icon, text);
    }
    void paintTabBarFrame(QPainter *, QStyleOptionTabBarBase *) override { }
};

#endif // TESTS_SUITESTYLE_H
