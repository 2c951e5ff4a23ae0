#ifndef ZARVELENUMSFALLBACK_P_H
#define ZARVELENUMSFALLBACK_P_H

// Used only while <zarvel.h> does not yet declare the shared enums that the
// style's interface names (the build checks the header and defines
// ZARVEL_ENUMS_FALLBACK); once it does, this file is not included.
namespace Zarvel
{
enum ContextColor
{
    ContextColorNone = 0,
    ContextColorGreen,
    ContextColorBlue,
    ContextColorRed,
    ContextColorYellow,
    ContextColorCyan,
    ContextColorPurple,
    ContextColorOrange,
};

enum DesktopImageAspectStyle
{
    AspectStyleCentral = 0,
};
} // namespace Zarvel

#endif // ZARVELENUMSFALLBACK_P_H
