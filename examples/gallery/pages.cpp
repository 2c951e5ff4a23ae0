#include "pages.h"

QList<GalleryPage> galleryPages()
{
    return {
        {QStringLiteral("Environment"),
         QStringLiteral("Reading and changing the environment a child process starts with."),
         createEnvironmentPage},
        {QStringLiteral("Title bar"),
         QStringLiteral("The title bar, window buttons and frame of a frameless window."),
         createTitleBarPage},
    };
}
