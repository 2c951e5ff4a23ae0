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
        {QStringLiteral("Tab bars"),
         QStringLiteral("Tab bars whose tabs are widgets: closable, movable and scrollable tabs with side widgets, "
                        "and scroll widget bars of buttons."),
         createTabBarPage},
    };
}
