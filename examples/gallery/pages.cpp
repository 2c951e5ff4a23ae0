#include "pages.h"

QList<GalleryPage> galleryPages()
{
    // The gallery opens on the first page: a visual one.
    return {
        {QStringLiteral("Title bar"),
         QStringLiteral("The title bar, window buttons and frame of a frameless window."),
         createTitleBarPage},
        {QStringLiteral("Docking, grid header, navigation, switch"),
         QStringLiteral("Guide diamonds, drop phantoms, auto-hide frames, dock title bars, grid header sections, "
                        "the back button and toggle switches."),
         createDockingPage},
        {QStringLiteral("Environment"),
         QStringLiteral("Reading and changing the environment a child process starts with."),
         createEnvironmentPage},
    };
}
