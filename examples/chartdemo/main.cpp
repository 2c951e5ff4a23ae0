// SPDX-License-Identifier: MIT
// A scatter chart:
//   chartdemo [--theme N] [--points K] [--labels] [--export FILE] [--size WxH]
// Without --export it opens a window; with it, the chart is written as PNG.

#include "chartdemo.h"

#include <chart.h>

#include <QtCore/qcommandlineparser.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

// Reads the options, checks them in turn, then fills one chart that is either written to a file or
// shown in a window. A bad theme, point count or size ends the program with code 2 before a chart
// exists, and a failed export ends it with 1. The application object comes first because the chart
// is a widget, and process() itself prints the help or stops on an unknown option.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A scatter chart with titles, legend and labels."));
    parser.addHelpOption();
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("Theme 0 to 11."), QStringLiteral("N"),
                                   QStringLiteral("0"));
    const QCommandLineOption points(QStringLiteral("points"), QStringLiteral("Points per series."),
                                    QStringLiteral("K"), QStringLiteral("30"));
    const QCommandLineOption labels(QStringLiteral("labels"), QStringLiteral("Show data labels."));
    const QCommandLineOption exportTo(QStringLiteral("export"), QStringLiteral("Write a PNG and quit."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Width x height."), QStringLiteral("WxH"),
                                  QStringLiteral("800x500"));
    parser.addOptions({theme, points, labels, exportTo, size});
    parser.process(app);

    bool ok = false;
    // Text such as "abc" converts to 0, which is a valid theme, so only ok tells the two apart.
    const int themeValue = parser.value(theme).toInt(&ok);
    if (!ok || themeValue < 0 || themeValue > 11) {
        std::fprintf(stderr, "chartdemo: --theme takes a number from 0 to 11\n");
        return 2;
    }
    const int count = parser.value(points).toInt(&ok);
    if (!ok || count < 0 || count > 10000000) {
        std::fprintf(stderr, "chartdemo: --points takes a number from 0 to 10000000\n");
        return 2;
    }
    // A failed conversion or a missing part yields 0 and falls below the minimum of 50: "800"
    // gives w 800 and h 0. The part count is still needed to refuse "800x500x2", whose first two
    // numbers are fine.
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    const int w = wh.value(0).toInt();
    const int h = wh.value(1).toInt();
    if (wh.size() != 2 || w < 50 || h < 50 || w > 10000 || h > 10000) {
        std::fprintf(stderr, "chartdemo: --size takes WxH, each from 50 to 10000\n");
        return 2;
    }

    Chart chart;
    chart.resize(w, h);
    fillDemoChart(&chart, themeValue, count, parser.isSet(labels));
    // Exporting returns before the event loop starts, so no window appears.
    if (parser.isSet(exportTo)) {
        if (!chart.exportToFile(parser.value(exportTo))) {
            std::fprintf(stderr, "chartdemo: cannot write %s\n", qPrintable(parser.value(exportTo)));
            return 1;
        }
        return 0;
    }
    chart.setWindowTitle(QStringLiteral("Chart demo"));
    chart.show();
    return app.exec();
}
