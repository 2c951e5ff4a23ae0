// SPDX-License-Identifier: MIT
// Loads each built-in style's document the way the style does (its packed
// Fast Infoset form, from the resource tree) and, beside it, the same
// document from its plain XML twin. The packed load should take at most half
// the plain one. Rounds alternate; both loads must give the same theme.

#include <ZarvelStyle/microsoft365style.h>
#include <ZarvelStyle/windowsuistyle.h>

#include <benchtiming.h>

#include <QtWidgets/qapplication.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, atoi(argv[1])) : 15;
    WindowsUIStyle windows;
    Microsoft365Style office;
    struct Case
    {
        const char *name;
        KXStyle *style;
        QString packed;
    };
    const Case cases[] = { { "Windows UI", &windows, QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq") },
                           { "Microsoft 365", &office, QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq") } };
    int failures = 0;
    for (const Case &c : cases) {
        const QString plain = c.packed.chopped(1);
        bool ok = true;
        QString packedTheme, plainTheme;
        const auto figures = BenchTiming::interleave(rounds, {
            [&] { ok &= c.style->loadDesign(c.packed); packedTheme = c.style->themeName(); },
            [&] { ok &= c.style->loadDesign(plain); plainTheme = c.style->themeName(); } });
        if (!ok || packedTheme != plainTheme || packedTheme.isEmpty()) {
            std::printf("%s: the two forms did not load alike\n", c.name);
            ++failures;
            continue;
        }
        const double minRatio = figures[0].min() / figures[1].min();
        const double medianRatio = figures[0].median() / figures[1].median();
        std::printf("%-14s packed %7.2f ms (min %7.2f)  plain %7.2f ms (min %7.2f)  ratio median %.2fx min %.2fx"
                    "  target <= 0.5x: %s\n",
                    c.name, figures[0].median(), figures[0].min(), figures[1].median(), figures[1].min(),
                    medianRatio, minRatio, medianRatio <= 0.5 ? "met" : "missed");
    }
    return failures == 0 ? 0 : 1;
}
