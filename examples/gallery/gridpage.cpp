// SPDX-License-Identifier: MIT
#include "pages.h"

#include <griddemo.h>

#include <grid.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlTableModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace
{
// The page owns its database file: the grid and the model go before the
// connection is removed and the file with its folder.
class GridPage : public QWidget
{
public:
    // Builds the page from the bottom up: database, model, grid, then the sorting controls. If the
    // database can't be opened, it shows the reason in a label and returns early, with m_model and
    // m_grid still null, which the destructor's deletes accept.
    GridPage()
    {
        // Connection names are global to the process, and adding one under a name in use replaces
        // the old connection. The counter gives each page its own: gallerygrid1, then
        // gallerygrid2.
        static int pages = 0;
        m_connection = QStringLiteral("gallerygrid%1").arg(++pages);
        auto *layout = new QVBoxLayout(this);
        QString error;
        // An unusable temporary folder yields a default handle, which isn't open, so both kinds of
        // failure end in the one check below. The handle stays local because removeDatabase() in
        // the destructor needs every copy of it to be gone.
        const QSqlDatabase db
            = m_folder.isValid() ? GridDemo::createDatabase(m_connection, m_folder.filePath(QStringLiteral("orders.sqlite")),
                                                            10000, &error)
                                 : QSqlDatabase();
        if (!db.isOpen()) {
            layout->addWidget(new QLabel(QStringLiteral("No SQLite database: %1")
                                             .arg(m_folder.isValid() ? error : m_folder.errorString())));
            return;
        }
        m_model = GridDemo::createModel(db, nullptr);
        m_grid = GridDemo::createGrid(m_model);
        m_grid->setObjectName(QStringLiteral("galleryGrid"));
        GridTableView *view = GridDemo::tableView(m_grid);

        auto *controls = new QHBoxLayout;
        auto *column = new QComboBox;
        column->setObjectName(QStringLiteral("gridSortColumn"));
        // This entry carries no user data, which the sort lambda reads as "no sorting". The other
        // entries carry their model column number.
        column->addItem(QStringLiteral("(model order)"));
        for (int c = 0; c < m_model->columnCount(); ++c)
            column->addItem(m_model->headerData(c, Qt::Horizontal).toString(), c);
        auto *descending = new QCheckBox(QStringLiteral("Descending"));
        descending->setObjectName(QStringLiteral("gridSortDescending"));
        controls->addWidget(new QLabel(QStringLiteral("%1 orders from SQLite; sort by").arg(m_model->rowCount())));
        controls->addWidget(column);
        controls->addWidget(descending);
        // The row headers' select marks and pins, and the corner's pin place.
        auto *rowMarks = new QCheckBox(QStringLiteral("Row marks"));
        rowMarks->setObjectName(QStringLiteral("gridRowMarks"));
        controls->addWidget(rowMarks);
        controls->addStretch();
        layout->addLayout(controls);
        layout->addWidget(m_grid, 1);

        // Starts from a cleared sort each time, so columns picked earlier don't add up. The test
        // is isValid() and not the number itself, because model column 0 is a real choice. With
        // "(model order)" selected, toggling the direction just clears again.
        const auto sort = [=] {
            view->clearSorting();
            const QVariant c = column->currentData();
            if (c.isValid())
                view->setColumnSortOrder(view->getColumnByModelColumn(c.toInt()),
                                         descending->isChecked() ? Zarvel::SortDescending : Zarvel::SortAscending,
                                         false, true);
        };
        // Connected after the combo box is filled: adding the first entry moves the current index
        // from -1 to 0 and would already run the sort.
        connect(column, &QComboBox::currentIndexChanged, this, sort);
        connect(descending, &QCheckBox::toggled, this, sort);
        const auto marks = [view](bool on) {
            view->options()->setSelectionPolicy(on ? GridViewOptions::MultiRowSelection : GridViewOptions::RowSelection);
            view->tableOptions()->setRowsQuickSelection(on);
            view->tableOptions()->setRowFrozenButtonVisible(on);
            view->tableOptions()->setFrozenPlaceQuickSelection(on);
        };
        connect(rowMarks, &QCheckBox::toggled, this, marks);
        // Must follow the connect: the change from unchecked to checked emits toggled, and that
        // applies the four options at the start.
        rowMarks->setChecked(true);
    }
    ~GridPage() override
    {
        // As a child widget the grid would otherwise live until the QWidget base destructor, which
        // runs after this body and after the members are gone, so too late for the connection and
        // the folder.
        delete m_grid;
        delete m_model;
        QSqlDatabase::removeDatabase(m_connection);
    }

private:
    // Deletes the folder and its contents when destroyed, which as a member happens after the
    // destructor's body has closed the database.
    QTemporaryDir m_folder;
    QString m_connection;
    QSqlTableModel *m_model = nullptr;
    Grid *m_grid = nullptr;
};
} // namespace

QWidget *createGridPage()
{
    return new GridPage;
}
