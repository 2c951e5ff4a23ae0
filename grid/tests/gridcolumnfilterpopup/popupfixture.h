// SPDX-License-Identifier: MIT
#ifndef POPUPFIXTURE_H
#define POPUPFIXTURE_H

#include "recordcheck.h"

#include <editorpopup.h>
#include <filtervaluemodel.h>
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnfilterpopup.h>
#include <grideditorbutton.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridtableview.h>
#include <gridviewbase.h>

#include <ZarvelBase/textlinkbutton.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

// A shown table grid over a model of text cells (an item without text is
// blank), with a filter popup per column opened as the header's button does.
struct PopupFixture
{
    explicit PopupFixture(int columns = 3, Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(new QStandardItemModel(0, columns))
    {
        grid = new Grid;
        grid->setLayoutDirection(direction);
        grid->setViewType(Grid::TableView);
        view = grid->rootView();
        view->setModel(model);
        grid->resize(520, 420);
        grid->show();
        (void)QTest::qWaitForWindowExposed(grid);
    }
    ~PopupFixture()
    {
        delete grid.data();
        delete model.data();
    }
    PopupFixture(const PopupFixture &) = delete;
    PopupFixture &operator=(const PopupFixture &) = delete;

    void addRow(const QStringList &texts)
    {
        QList<QStandardItem *> items;
        for (const QString &text : texts) {
            auto *item = new QStandardItem;
            if (!text.isEmpty())
                item->setData(text, Qt::DisplayRole);
            items.append(item);
        }
        model->appendRow(items);
    }
    GridColumn *column(int i) const { return view ? qobject_cast<GridColumn *>(view->getColumn(i)) : nullptr; }
    GridColumnFilterPopup *popupOf(int c) const
    {
        return qobject_cast<GridColumnFilterPopup *>(GridColumnFilterAccess::filterPopup(column(c)));
    }
    // Opens (or reopens) the popup of column c under the grid's top.
    GridColumnFilterPopup *open(int c)
    {
        column(c)->showFilterPopup(grid->mapToGlobal(QPoint(grid->width() / 2, 30)));
        GridColumnFilterPopup *popup = popupOf(c);
        if (popup)
            (void)QTest::qWaitForWindowExposed(popup);
        return popup;
    }
    // The listed values' texts, checked ones marked with a star.
    static QStringList listed(const GridColumnFilterPopup *popup)
    {
        QStringList texts;
        const FilterValueModel *m = popup->valuesModel();
        for (int r = 0; r < m->rowCount(); ++r)
            texts.append(m->data(m->index(r, 1)).toString() + (m->data(m->index(r, 0)).toBool() ? "*" : ""));
        return texts;
    }
    // Checks or unchecks the listed value as the list's check box posts it.
    static bool setChecked(GridColumnFilterPopup *popup, const QString &text, bool checked)
    {
        FilterValueModel *m = popup->valuesModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->data(m->index(r, 1)).toString() == text)
                return m->setData(m->index(r, 0), checked, Qt::EditRole);
        }
        return false;
    }
    // The popup's link with the given (untranslated) text.
    static TextLinkButton *link(const GridColumnFilterPopup *popup, const QString &text)
    {
        for (TextLinkButton *button : popup->findChildren<TextLinkButton *>()) {
            if (button->text() == QStringLiteral("(%1)").arg(text))
                return button;
        }
        return nullptr;
    }
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    // The model rows the view shows, in model order.
    QList<int> shownRows() const
    {
        QList<int> rows;
        for (const QModelIndex &i : actualRecords(view->modelController()))
            rows.append(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QVariant value(int row, int c) const { return model->index(row, c).data(Qt::DisplayRole); }

    QPointer<QStandardItemModel> model;
    QPointer<Grid> grid;
    QPointer<GridViewBase> view;
};

#endif // POPUPFIXTURE_H
