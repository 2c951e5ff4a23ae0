// SPDX-License-Identifier: MIT
#include "pages.h"

#include <chart.h>
#include <chartdemo.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

// Puts a theme list, a point count and a label check box above a chart. The three controls share
// one rebuild step, which throws the old chart away and fills a new one from their current values.
// The first chart comes from a direct call, after the controls have been connected.
QWidget *createChartPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *controls = new QHBoxLayout;
    auto *theme = new QComboBox;
    // The chart is given the position in this list, not the name: "Fire" is passed on as 2.
    const char *themes[] = {"Default", "Office", "Fire", "Sunny", "Blue", "Gray",
                            "Green", "Azure Office", "Blue Sunny", "Green Green", "Gray Gray", "Black Blue"};
    for (const char *name : themes)
        theme->addItem(QString::fromLatin1(name));
    auto *points = new QSpinBox;
    points->setRange(1, 100000);
    points->setValue(30);
    auto *labels = new QCheckBox(QStringLiteral("Data labels"));
    labels->setChecked(true);
    controls->addWidget(new QLabel(QStringLiteral("Theme")));
    controls->addWidget(theme);
    controls->addWidget(new QLabel(QStringLiteral("Points per series")));
    controls->addWidget(points);
    controls->addWidget(labels);
    controls->addStretch();
    layout->addLayout(controls);

    auto *holder = new QVBoxLayout;
    layout->addLayout(holder, 1);
    // A new chart each time: the demo fills an empty one.
    const auto rebuild = [=] {
        // Null on the first run, when the holder is still empty. Later takeAt() hands over only
        // the layout item, so the chart inside it is deleted separately.
        if (QLayoutItem *old = holder->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        auto *chart = new Chart;
        fillDemoChart(chart, theme->currentIndex(), points->value(), labels->isChecked());
        holder->addWidget(chart);
    };
    QObject::connect(theme, &QComboBox::currentIndexChanged, page, rebuild);
    QObject::connect(points, &QSpinBox::valueChanged, page, rebuild);
    QObject::connect(labels, &QCheckBox::toggled, page, rebuild);
    rebuild();
    return page;
}
