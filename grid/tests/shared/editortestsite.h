// SPDX-License-Identifier: MIT
#ifndef EDITORTESTSITE_H
#define EDITORTESTSITE_H

#include "plaintestview.h"

#include <gridbase.h>
#include <grideditorbase.h>
#include <grideditorrepository.h>
#include <gridmodeldatabinding.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qstandarditemmodel.h>

#include <memory>

// A host for one editor: a widget as the real widget's parent, a model
// index, and a record of what the editor asks of its host.
class EditorTestSite : public GridEditorSite
{
public:
    explicit EditorTestSite(QWidget *host)
        : host(host)
    { }
    QPointer<QWidget> host;
    QModelIndex index;
    GridModelDataBinding *binding = nullptr;
    bool enabled = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRect rect = QRect(0, 0, 120, 24);
    int invalidations = 0;

    void invalidate(bool) override { ++invalidations; }
    GridModelDataBinding *dataBinding() const override { return binding; }
    QModelIndex modelIndex() const override { return index; }
    QWidget *parent() const override { return host; }
    QRect geometry() const override { return rect; }
    bool isEnabled() const override { return enabled; }
    bool isSelected() const override { return false; }
    void initOption(GridEditorStyleOption *option) override
    {
        option->displayAlignment = alignment;
        option->decorationAlignment = alignment;
    }
    void showHint(const QString &) const override { }
    void updateCursor(const QCursor &) override { }
    void linkActivated(const QString &) override { }
};

// A grid with a plain view over a model of one column and a site on cell
// (0, 0); edits are posted as a view posts them.
struct EditorFixture
{
    EditorFixture()
        : site(&grid)
    {
        grid.resize(300, 200);
        view = new PlainTestView(&grid);
        view->initialize();
        grid.setRootView(view);
        model.appendRow(new QStandardItem());
        model.appendRow(new QStandardItem());
        view->setModel(&model);
        binding = std::make_unique<GridModelDataBinding>(view->modelController(), 0);
        site.index = model.index(0, 0);
        site.binding = binding.get();
    }

    // An editor of the repository's kind on the site, in view mode.
    GridEditorBase *make(GridEditorRepository *repository)
    {
        repository->initialize(view, binding.get());
        auto *editor = static_cast<GridEditorBase *>(repository->createEditor());
        editor->initEditor(repository, &site);
        editor->setEditMode(false);
        return editor;
    }

    // What a view does to open an editor: edit mode, then a reload.
    void open(GridEditorBase *editor)
    {
        editor->setEditMode(true);
        editor->updateContext(model.data(site.index, Qt::EditRole));
    }

    // What a view does to post: validate, write through the model, reload.
    bool post(GridEditorBase *editor)
    {
        if (!editor->isContextModified())
            return true;
        if (!editor->validate())
            return false;
        if (!model.setData(site.index, editor->getContextValue(), Qt::EditRole))
            return false;
        editor->updateContext(model.data(site.index, Qt::EditRole));
        return true;
    }

    GridBase grid;
    PlainTestView *view = nullptr;
    QStandardItemModel model;
    std::unique_ptr<GridModelDataBinding> binding;
    EditorTestSite site;
};

// Writes what a widget shows when ZVL_TEST_GRAB_DIR names a folder, for a
// look by eye.
inline void saveGrab(QWidget *widget, const QString &name)
{
    const QByteArray dir = qgetenv("ZVL_TEST_GRAB_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

#endif // EDITORTESTSITE_H
