// SPDX-License-Identifier: MIT
#ifndef GRIDDELEGATEADAPTEREDITOR_H
#define GRIDDELEGATEADAPTEREDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtWidgets/qabstractitemdelegate.h>

class GridDelegateAdapterEditor;
class GridDelegateAdapterEditorRepositoryPrivate;
class GridDelegateAdapterEditorPrivate;

// Lets a host's item delegate paint and edit a column's cells as it would
// in a Qt item view. The delegate is not owned: a host may delete it while
// the grid shows it, and the cells then paint an error text.
class ZARVEL_GRID_EXPORT GridDelegateAdapterEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDelegateAdapterEditorRepository();
    ~GridDelegateAdapterEditorRepository() override;

    GridEditor *createEditor() override;

    QAbstractItemDelegate *getDelegate() const;
    // Open edit widgets stay and talk to the new delegate; null only
    // disconnects the old one.
    void setDelegate(QAbstractItemDelegate *itemDelegate);

private Q_SLOTS:
    void delegateCloseEditor(QWidget *editor,
                             QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint);
    void delegateCommitData(QWidget *editor);
    void delegateSizeHintChanged(const QModelIndex &index);
    // The user property of an edit widget changed: commit it.
    void editWidgetChanged();

private:
    friend class GridDelegateAdapterEditor;
    void registerEditWidget(QWidget *widget, GridDelegateAdapterEditor *editor);
    void unregisterEditWidget(QWidget *widget, GridDelegateAdapterEditor *editor);
    ZVL_DECLARE_PRIVATE(GridDelegateAdapterEditorRepository)
};

// Presents one cell to a delegate: the shape of the real model at the
// cell's level, flat, every index answering the cell's values and style.
// Writing the edit role feeds the editor's editing value.
class ZARVEL_GRID_EXPORT FakeDelegateModel : public QAbstractItemModel
{
public:
    explicit FakeDelegateModel(GridDelegateAdapterEditor *editor);
    ~FakeDelegateModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isInside(const QModelIndex &index) const;
    GridDelegateAdapterEditor *m_editor;
};

class ZARVEL_GRID_EXPORT GridDelegateAdapterEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridDelegateAdapterEditor();
    ~GridDelegateAdapterEditor() override;

    // The index of the cell in the fake model; every call into the
    // delegate uses it.
    QModelIndex modelIndex() const;
    QAbstractItemModel *model() const;
    void initStyleOption(GridEditorStyleOption *option, const QModelIndex &index) const;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDblClickEvent(QMouseEvent *event) override;
    void mouseOverEvent(QEnterEvent *event) override;
    void mouseOutEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;
    void sendEventToDelegate(QEvent *event);

private:
    friend class GridDelegateAdapterEditorRepository;
    friend class FakeDelegateModel;
    QAbstractItemDelegate *delegate() const;
    // Hands the widget's value to the grid through the delegate.
    void commitWidget();
    ZVL_DECLARE_PRIVATE(GridDelegateAdapterEditor)
};

#endif // GRIDDELEGATEADAPTEREDITOR_H
