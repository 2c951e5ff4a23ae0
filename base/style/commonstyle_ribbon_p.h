// SPDX-License-Identifier: MIT
#ifndef COMMONSTYLE_RIBBON_P_H
#define COMMONSTYLE_RIBBON_P_H

#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

QT_BEGIN_NAMESPACE
class QRegularExpression;
class QWidget;
QT_END_NAMESPACE

// What the ribbon's metric and painting hooks share.
namespace ZvlRibbonStyle
{
// Whether the option is of the given type with at least the given version.
inline bool isOption(const QStyleOption *opt, int type, int minVersion)
{
    return opt != nullptr && opt->type == type && opt->version >= minVersion;
}

// The text flags of a reduced group's caption: every word may take a line of
// its own; mnemonics hidden when the style does not underline shortcuts.
int reducedGroupTextFlags(const QStyle *proxy, const QStyleOption *opt, const QWidget *widget);

// The metrics that the common style's own ribbon metric hook answers.
bool answersPixelMetric(QStyle::PixelMetric pm);

// Splits a caption into its words; compiled once for the process.
const QRegularExpression &wordSeparator();
} // namespace ZvlRibbonStyle

#endif // COMMONSTYLE_RIBBON_P_H
