#ifndef X11BACKDROPFALLBACK_P_H
#define X11BACKDROPFALLBACK_P_H

// Used only while <zarvel.h> does not yet declare the backdrop enum (the build
// checks the header and defines ZARVEL_BACKDROP_FALLBACK).
namespace Zarvel
{
enum BackdropWindowEffect
{
    NoBackdrop = 0,
    Acrylic = 1,
    Mica = 2
};
} // namespace Zarvel

#endif // X11BACKDROPFALLBACK_P_H
