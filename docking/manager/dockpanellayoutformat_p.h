// SPDX-License-Identifier: MIT
#ifndef DOCKPANELLAYOUTFORMAT_P_H
#define DOCKPANELLAYOUTFORMAT_P_H

#include <zarveldocking_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class IXmlStreamReader;
class IXmlStreamWriter;
class DockLayoutEngine;

// The panel arrangement as a plain value: what a layout document holds,
// parsed and checked in full before anything live is touched.
struct DockLayoutEntry
{
    QString id;
    int type = -1; // DockLayoutPanel::LayoutType
    QSize dockingSize = QSize(-1, -1);
    bool horizontal = false;
    int area = 1; // Zarvel::LayoutArea of an auto-hide panel
    QStringList children;
};

struct DockWidgetEntry
{
    QString id;
    bool document = false;
    bool active = false;
    QSize dockingSize = QSize(-1, -1);
    QString dockingLayout;
    QString floatingLayout;
    QString lastLayout;
};

struct DockWindowEntry
{
    QSize stored = QSize(100, 100);
    QRect geometry;
    QString topLayout;
};

struct DockPanelLayoutDescription
{
    QString version;
    QList<DockLayoutEntry> layouts;
    QList<DockWidgetEntry> widgets;
    QList<DockWindowEntry> windows;
    QString topLayout;
    QString client;
};

// Limits that keep a hostile document from costing more than a real one.
constexpr int zvl_maxLayoutIdLength = 256;
constexpr int zvl_maxLayoutEntries = 10000;
constexpr int zvl_maxDockingExtent = 100000;
constexpr int zvl_maxLayoutDepth = 64;

// Reads a whole document; on failure answers false with the reason in `error`.
ZARVEL_DOCKING_EXPORT bool zvl_readPanelLayout(IXmlStreamReader *reader, DockPanelLayoutDescription &description,
                                               QString *error);
// Checks ids, references and the shape of the tree, and clamps sizes; on
// failure answers false with the reason. `screens` are the available
// geometries a floating window is pulled onto (none: geometry kept).
ZARVEL_DOCKING_EXPORT bool zvl_validatePanelLayout(DockPanelLayoutDescription &description,
                                                   const QList<QRect> &screens, QString *error);
ZARVEL_DOCKING_EXPORT void zvl_writePanelLayout(IXmlStreamWriter *writer, const DockPanelLayoutDescription &description);
// The live engine's arrangement as a description (ids normalised first).
ZARVEL_DOCKING_EXPORT DockPanelLayoutDescription zvl_describePanelLayout(DockLayoutEngine *engine);

#endif // DOCKPANELLAYOUTFORMAT_P_H
