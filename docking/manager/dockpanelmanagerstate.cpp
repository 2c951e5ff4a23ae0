// SPDX-License-Identifier: MIT
// Saving and loading the panel arrangement of a manager.
#include "dockpanelmanager_p.h"

#include "dockautohide_p.h"
#include "dockcentralpanel_p.h"
#include "dockdocumentlayout_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelbase_p.h"
#include "dockpanellayoutformat_p.h"
#include "dockpanelrequestedargs.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"

#include <xmlstream.h>
#include <zarveldockinglogging_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qsavefile.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>

namespace {

// Keeps the manager from recalculating while its layout is being written or
// rebuilt, whichever way the operation ends.
class PersistenceScope
{
public:
    PersistenceScope(DockPanelManagerPrivate *d, int state)
        : m_d(d)
    {
        m_d->m_persistenceState = state;
    }
    ~PersistenceScope() { m_d->m_persistenceState = 0; }

private:
    DockPanelManagerPrivate *m_d;
    Q_DISABLE_COPY_MOVE(PersistenceScope)
};

QList<QRect> availableScreens()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

DockWidgetPanel *matchPanel(const DockLayoutEngine *engine, const QString &id)
{
    // Older documents stored ids without the prefix the panels now carry.
    for (const QString &candidate : {id, QStringLiteral("Panel_") + id, QStringLiteral("Panel") + id}) {
        if (DockPanelBase *panel = engine->findPanelById(candidate))
            return qobject_cast<DockWidgetPanel *>(panel);
    }
    return nullptr;
}

// The live panel of each entry of the document, each panel for the first
// entry naming it only.
QHash<QString, QPointer<DockWidgetPanel>> matchPanels(const DockLayoutEngine *engine,
                                                       const DockPanelLayoutDescription &description)
{
    QHash<QString, QPointer<DockWidgetPanel>> widgets;
    QSet<DockWidgetPanel *> matched;
    for (const DockWidgetEntry &entry : description.widgets) {
        DockWidgetPanel *panel = matchPanel(engine, entry.id);
        if (panel != nullptr && !matched.contains(panel)) {
            matched.insert(panel);
            widgets.insert(entry.id, panel);
        }
    }
    return widgets;
}

bool holdsWidgetPanels(int type)
{
    return type == DockLayoutPanel::Tabbed || type == DockLayoutPanel::DocumentTabbed;
}

// Documents go into document groups only; tool panels into any group, as a
// user may tab them among documents. An edited document may say otherwise.
// Other places are no tab groups.
bool fitsGroup(bool document, const QObject *place)
{
    if (qobject_cast<const DockTabbedLayoutPanel *>(place) == nullptr)
        return true;
    return !document || qobject_cast<const DockDocumentTabbedLayoutPanel *>(place) != nullptr;
}

// Replaces the engine's tree by the described one. The description has been
// validated: ids are unique, each panel has at most one place, there is no
// cycle and the central panel sits in the root tree.
void applyLayout(DockLayoutEngine *engine, const DockPanelLayoutDescription &description)
{
    const QHash<QString, QPointer<DockWidgetPanel>> widgets = matchPanels(engine, description);

    // Take the present tree apart. The host's central widget moves to the
    // new central panel, so that the panels are registered in document order
    // and a layout written again reads the same.
    auto *oldCenter = qobject_cast<DockCentralPanel *>(engine->centerPanel());
    QPointer<QWidget> centralWidget = oldCenter != nullptr ? oldCenter->widget() : nullptr;
    const bool centralShown = centralWidget != nullptr && !centralWidget->isHidden();
    if (oldCenter != nullptr)
        oldCenter->setWidget(nullptr);
    const QList<DockWindow *> oldWindows = engine->dockWindows();
    for (DockWindow *window : oldWindows)
        window->setRootPanel(nullptr);
    for (DockWidgetPanel *panel : engine->widgetPanels())
        panel->setParentPanel(nullptr);
    QList<QPointer<DockLayoutPanel>> oldLayouts;
    for (DockLayoutPanel *panel : engine->layoutPanels()) {
        if (panel != nullptr) {
            panel->setParentPanel(nullptr);
            oldLayouts.append(panel);
        }
    }
    engine->setRootSplitPanel(nullptr);
    // Deleting one panel may take another with it: each is checked again.
    for (const QPointer<DockLayoutPanel> &panel : std::as_const(oldLayouts))
        delete panel.data();
    for (DockWindow *window : oldWindows)
        delete window;

    QHash<QString, DockLayoutPanel *> layouts;
    for (const DockLayoutEntry &entry : description.layouts) {
        // The engine keeps one strip per edge and parents it to the host.
        DockLayoutPanel *panel = entry.type == DockLayoutPanel::AutoHide
                                     ? engine->ensureAutoHidePanel(Zarvel::LayoutArea(entry.area))
                                     : engine->createLayoutPanel(DockLayoutPanel::LayoutType(entry.type));
        if (panel == nullptr)
            continue;
        panel->setId(entry.id);
        DockPanelBasePrivate::get(panel)->m_dockingSize = entry.dockingSize;
        if (DockSplitLayoutPanel *split = qobject_cast<DockSplitLayoutPanel *>(panel))
            split->setHorizontal(entry.horizontal);
        layouts.insert(entry.id, panel);
    }
    engine->setCenterPanel(layouts.value(description.client));
    if (auto *center = qobject_cast<DockCentralPanel *>(layouts.value(description.client));
        center != nullptr && centralWidget != nullptr) {
        center->setWidget(centralWidget);
        centralWidget->setVisible(centralShown);
    }
    engine->setRootSplitPanel(qobject_cast<DockSplitLayoutPanel *>(layouts.value(description.topLayout)));

    // Where a panel the host lacks would sit: its group and tab position.
    QHash<QString, std::pair<DockLayoutPanel *, int>> tabPlaces;
    for (const DockLayoutEntry &entry : description.layouts) {
        DockLayoutPanel *panel = layouts.value(entry.id);
        if (panel == nullptr)
            continue;
        for (qsizetype k = 0; k < entry.children.size(); ++k) {
            const QString &child = entry.children.at(k);
            DockPanelBase *childPanel = holdsWidgetPanels(entry.type)
                                            ? static_cast<DockPanelBase *>(widgets.value(child).data())
                                            : layouts.value(child);
            if (holdsWidgetPanels(entry.type) && childPanel != nullptr
                && !fitsGroup(childPanel->inherits("DockDocumentPanel"), panel))
                continue;
            if (childPanel != nullptr)
                childPanel->setParentPanel(panel);
            else if (holdsWidgetPanels(entry.type))
                tabPlaces.insert(child, {panel, int(k)});
        }
        // A group none of whose panels is here stays as the place they
        // return to.
        if (DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(panel)) {
            if (group->childCount() == 0)
                group->setPreserved(true);
        }
    }

    for (const DockWindowEntry &entry : description.windows) {
        auto *root = qobject_cast<DockSplitLayoutPanel *>(layouts.value(entry.topLayout));
        if (root == nullptr)
            continue;
        auto *window = new DockWindow(engine);
        // The document lists the windows from the bottom up; the engine
        // keeps the top one first.
        engine->stackUnderDockWindow(window);
        window->setRootPanel(root);
        // Shown first: a window placed before it is shown may be moved by
        // its frame, and a layout written again would drift.
        if (!root->findPanels("DockWidgetPanel", true).isEmpty())
            window->show();
        window->setGeometry(entry.geometry);
        window->updatePanelGeometry();
    }

    for (const DockWidgetEntry &entry : description.widgets) {
        DockWidgetPanel *panel = widgets.value(entry.id).data();
        if (panel != nullptr)
            DockPanelBasePrivate::get(panel)->m_dockingSize = entry.dockingSize;
        // A panel the host creates later under this id finds its place here.
        const QString id = panel != nullptr ? panel->id() : entry.id;
        DockPanelInfo *info = engine->getPanelInfo(panel, id);
        // A live panel is what it is, whatever an edited document claims.
        info->document = panel != nullptr ? panel->inherits("DockDocumentPanel") : entry.document;
        info->active = entry.active;
        info->index = -1;
        info->dockedOwner = layouts.value(entry.dockingLayout);
        info->floatingOwner = layouts.value(entry.floatingLayout);
        info->lastOwner = layouts.value(entry.lastLayout);
        // A panel made later under this id takes its tab. One no group
        // lists keeps the places the document gives it.
        if (panel == nullptr) {
            if (const auto place = tabPlaces.constFind(entry.id); place != tabPlaces.cend()) {
                info->lastOwner = place->first;
                info->index = place->second;
            }
        }
        for (QObject **owner : {&info->dockedOwner, &info->floatingOwner, &info->lastOwner}) {
            if (!fitsGroup(info->document, *owner)) {
                *owner = nullptr;
                if (owner == &info->lastOwner)
                    info->index = -1;
            }
        }
        if (panel != nullptr && entry.active) {
            if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel()))
                group->setActivePanel(panel, false, false);
        }
    }
    engine->setLayoutChanged(true);
}

} // namespace

bool DockPanelManager::saveStateToXML(IXmlStreamWriter *xmlwriter)
{
    Q_D(DockPanelManager);
    d->m_stateError.clear();
    if (xmlwriter == nullptr || d->m_layoutEngine == nullptr) {
        d->m_stateError = QStringLiteral("Nothing to write to");
        return false;
    }
    {
        PersistenceScope scope(d, 2);
        zvl_writePanelLayout(xmlwriter, zvl_describePanelLayout(d->m_layoutEngine.get()));
    }
    if (xmlwriter->hasError()) {
        d->m_stateError = QStringLiteral("The layout could not be written");
        qCWarning(lcZarvelDocking) << d->m_stateError;
        return false;
    }
    return true;
}

bool DockPanelManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    Q_D(DockPanelManager);
    if (device == nullptr || !device->isWritable()) {
        d->m_stateError = QStringLiteral("The device is not open for writing");
        return false;
    }
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return saveStateToXML(&writer);
}

bool DockPanelManager::saveStateToFile(const QString &fileName, bool autoFormatting)
{
    Q_D(DockPanelManager);
    // Written beside and renamed at the end: a failed save keeps the old file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        d->m_stateError = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    if (!saveStateToDevice(&file, autoFormatting)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        d->m_stateError = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool DockPanelManagerPrivate::readLayout(IXmlStreamReader *reader, DockPanelLayoutDescription &description)
{
    m_stateError.clear();
    if (m_layoutEngine == nullptr) {
        m_stateError = QStringLiteral("The manager has no layout");
        return false;
    }
    if (m_requestingPanels) {
        m_stateError = QStringLiteral("A layout is being loaded");
        return false;
    }
    QString error;
    if (!zvl_readPanelLayout(reader, description, &error)
        || !zvl_validatePanelLayout(description, availableScreens(), &error)) {
        m_stateError = error;
        qCWarning(lcZarvelDocking) << "Layout not loaded:" << error;
        return false;
    }
    return true;
}

bool DockPanelManagerPrivate::requestMissingPanels(DockPanelManager *manager,
                                                   const DockPanelLayoutDescription &description)
{
    QPointer<DockPanelManager> guard(manager);
    DockPanelManagerPrivate *d = get(manager);
    if (d->m_layoutEngine == nullptr || d->m_requestingPanels)
        return false;
    // Asked in the order the layout places them: each group's tabs, then
    // the panels no group lists.
    QStringList order;
    QSet<QString> grouped;
    for (const DockLayoutEntry &entry : description.layouts) {
        if (!holdsWidgetPanels(entry.type))
            continue;
        for (const QString &child : entry.children) {
            order.append(child);
            grouped.insert(child);
        }
    }
    QHash<QString, bool> document;
    for (const DockWidgetEntry &entry : description.widgets) {
        document.insert(entry.id, entry.document);
        if (!grouped.contains(entry.id))
            order.append(entry.id);
    }
    const QHash<QString, QPointer<DockWidgetPanel>> present = matchPanels(d->m_layoutEngine.get(), description);
    QSet<const DockWidgetPanel *> taken;
    for (const QPointer<DockWidgetPanel> &panel : present)
        taken.insert(panel.data());

    d->m_requestingPanels = true;
    for (const QString &id : std::as_const(order)) {
        if (present.contains(id))
            continue;
        const bool wantsDocument = document.value(id);
        DockPanelRequestedArgs args(id, wantsDocument);
        Q_EMIT manager->panelRequested(&args);
        // A receiver may have deleted the manager, its window or the panel
        // it just supplied.
        if (guard == nullptr)
            return false;
        DockWidgetPanel *panel = args.panel();
        if (!args.isHandled() || panel == nullptr)
            continue;
        QString refusal;
        if (panel->dockManager() != manager)
            refusal = QStringLiteral("belongs to another manager");
        else if (taken.contains(panel))
            refusal = QStringLiteral("already has a place in the layout");
        else if (panel->inherits("DockDocumentPanel") != wantsDocument)
            refusal = wantsDocument ? QStringLiteral("is no document") : QStringLiteral("is a document");
        if (refusal.isEmpty()) {
            panel->setId(id);
            if (panel->id() != id)
                refusal = QStringLiteral("cannot take the id");
        }
        if (!refusal.isEmpty()) {
            qCWarning(lcZarvelDocking) << "The panel supplied for" << id << refusal;
            continue;
        }
        taken.insert(panel);
    }
    d->m_requestingPanels = false;
    return true;
}

void DockPanelManagerPrivate::adoptLayout(const DockPanelLayoutDescription &description)
{
    if (m_layoutEngine == nullptr)
        return;
    beginUpdate();
    {
        PersistenceScope scope(this, 1);
        zvl_ensurePanelIDs(m_layoutEngine.get());
        applyLayout(m_layoutEngine.get(), description);
    }
    // A load a receiver tried meanwhile was refused; this one went through.
    m_stateError.clear();
    endUpdate();
}

bool DockPanelManager::loadStateFromXML(IXmlStreamReader *xmlreader)
{
    Q_D(DockPanelManager);
    DockPanelLayoutDescription description;
    if (!d->readLayout(xmlreader, description))
        return false;
    if (!DockPanelManagerPrivate::requestMissingPanels(this, description))
        return false;
    d->adoptLayout(description);
    return true;
}

bool DockPanelManager::loadStateFromDevice(QIODevice *device)
{
    Q_D(DockPanelManager);
    if (device == nullptr || !device->isReadable()) {
        d->m_stateError = QStringLiteral("The device is not open for reading");
        return false;
    }
    XmlStreamReader reader(device);
    return loadStateFromXML(&reader);
}

bool DockPanelManager::loadStateFromFile(const QString &fileName)
{
    Q_D(DockPanelManager);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d->m_stateError = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return loadStateFromDevice(&file);
}

QString DockPanelManager::lastStateError() const
{
    Q_D(const DockPanelManager);
    return d->m_stateError;
}
