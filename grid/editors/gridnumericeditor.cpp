// SPDX-License-Identifier: MIT
#include "gridnumericeditor.h"
#include "gridcellwidgetrelease_p.h"

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>

#include <cmath>
#include <limits>

// Formats numbers as cell text and edits them in a QDoubleSpinBox. The repository holds the range,
// affixes, decimals, step and wrapping; its setters store a value and call changed(). The editor
// copies these settings into its spin box in repositoryUpdated, which also runs when edit mode
// starts. Values go in through setValueToWidget and come back through the valueChanged signal,
// where zvl_numeric_edit_value picks the type to report. The spin box lives from
// createEditModeContext to destroyEditModeContext but can vanish earlier with its parent, so
// repositoryUpdated, setValueToWidget and focusInEvent test it first.
class GridNumericEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridNumericEditorRepository)
public:
    GridNumericEditorRepository *q_ptr = nullptr;
    double maximum = double(std::numeric_limits<float>::max());
    // With this default the spin box clamps negative input to 0; a cell's text is not clamped,
    // since convertToText ignores the range.
    double minimum = 0.0;
    QString prefix;
    QString suffix;
    int decimals = 2;
    double singleStep = 1.0;
    bool wrapping = false;
};

GridNumericEditorRepository::GridNumericEditorRepository()
    : zvl_d_GridNumericEditorRepository(new GridNumericEditorRepositoryPrivate)
{
    Q_D(GridNumericEditorRepository);
    d->q_ptr = this;
    // An int default takes the Int case of convertToText and reads 0, where a double would read
    // 0.00.
    setDisplayRoleDefault(QVariant(int(0)));
    setEditRoleDefault(QVariant(int(0)));
}

GridNumericEditorRepository::~GridNumericEditorRepository() = default;

GridEditor *GridNumericEditorRepository::createEditor()
{
    return new GridNumericEditor();
}

// The held type decides the format: with two decimals, the suffix " kg" and a US English locale,
// the double 1234.5 reads "1,234.50 kg" and the int 1234 reads "1,234 kg".
QString GridNumericEditorRepository::convertToText(const QVariant &value)
{
    Q_D(GridNumericEditorRepository);
    const QLocale l = locale();
    QString number;
    switch (value.metaType().id()) {
    case QMetaType::Int:
        number = l.toString(value.toInt());
        break;
    case QMetaType::UInt:
        number = l.toString(value.toUInt());
        break;
    case QMetaType::LongLong:
        number = l.toString(value.toLongLong());
        break;
    case QMetaType::ULongLong:
        number = l.toString(value.toULongLong());
        break;
    case QMetaType::Double:
        number = l.toString(value.toDouble(), 'f', d->decimals);
        break;
    // Other types, strings and float among them, get the base class's text, but the prefix and
    // suffix are still added below.
    default:
        number = GridEditorRepository::convertToText(value);
        break;
    }
    // One pass: a prefix holding a place marker must not swallow the number.
    return QStringLiteral("%1%2%3").arg(d->prefix, number, d->suffix);
}

double GridNumericEditorRepository::maximum() const
{
    Q_D(const GridNumericEditorRepository);
    return d->maximum;
}

void GridNumericEditorRepository::setMaximum(double maximum)
{
    Q_D(GridNumericEditorRepository);
    d->maximum = maximum;
    changed();
}

double GridNumericEditorRepository::minimum() const
{
    Q_D(const GridNumericEditorRepository);
    return d->minimum;
}

void GridNumericEditorRepository::setMinimum(double minimum)
{
    Q_D(GridNumericEditorRepository);
    d->minimum = minimum;
    changed();
}

void GridNumericEditorRepository::getRange(double &minimum, double &maximum) const
{
    Q_D(const GridNumericEditorRepository);
    minimum = d->minimum;
    maximum = d->maximum;
}

// Stores both bounds before the single changed(), so moving from 0..10 to 20..30 does not announce
// a passing 20..10, as setMinimum followed by setMaximum would.
void GridNumericEditorRepository::setRange(double minimum, double maximum)
{
    Q_D(GridNumericEditorRepository);
    d->minimum = minimum;
    d->maximum = maximum;
    changed();
}

QString GridNumericEditorRepository::prefix() const
{
    Q_D(const GridNumericEditorRepository);
    return d->prefix;
}

void GridNumericEditorRepository::setPrefix(const QString &prefix)
{
    Q_D(GridNumericEditorRepository);
    d->prefix = prefix;
    changed();
}

QString GridNumericEditorRepository::suffix() const
{
    Q_D(const GridNumericEditorRepository);
    return d->suffix;
}

void GridNumericEditorRepository::setSuffix(const QString &suffix)
{
    Q_D(GridNumericEditorRepository);
    d->suffix = suffix;
    changed();
}

int GridNumericEditorRepository::decimals() const
{
    Q_D(const GridNumericEditorRepository);
    return d->decimals;
}

void GridNumericEditorRepository::setDecimals(int decimals)
{
    Q_D(GridNumericEditorRepository);
    d->decimals = decimals;
    changed();
}

double GridNumericEditorRepository::singleStep() const
{
    Q_D(const GridNumericEditorRepository);
    return d->singleStep;
}

void GridNumericEditorRepository::setSingleStep(double step)
{
    Q_D(GridNumericEditorRepository);
    d->singleStep = step;
    changed();
}

bool GridNumericEditorRepository::wrapping() const
{
    Q_D(const GridNumericEditorRepository);
    return d->wrapping;
}

void GridNumericEditorRepository::setWrapping(bool wrapping)
{
    Q_D(GridNumericEditorRepository);
    d->wrapping = wrapping;
    changed();
}

class GridNumericEditorPrivate
{
    Q_DECLARE_PUBLIC(GridNumericEditor)
public:
    GridNumericEditor *q_ptr = nullptr;
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<QDoubleSpinBox> spinBox;
    // Changes of the spin box being reported.
    int reportDepth = 0;

    GridNumericEditorRepository *repository() const
    {
        Q_Q(const GridNumericEditor);
        return qobject_cast<GridNumericEditorRepository *>(q->editorRepository());
    }
};

GridNumericEditor::GridNumericEditor()
    : zvl_d_GridNumericEditor(new GridNumericEditorPrivate)
{
    Q_D(GridNumericEditor);
    d->q_ptr = this;
}

// Releases a spin box that is still open. The private data outlives this body, so the release can
// still use it.
GridNumericEditor::~GridNumericEditor()
{
    destroyEditModeContext();
}

// Null outside edit mode, and also once the host's widget has deleted the spin box.
QWidget *GridNumericEditor::getCellWidget()
{
    Q_D(GridNumericEditor);
    return d->spinBox;
}

void GridNumericEditor::createEditModeContext()
{
    Q_D(GridNumericEditor);
    d->spinBox = new QDoubleSpinBox(site() != nullptr ? site()->parent() : nullptr);
    connect(d->spinBox, &QDoubleSpinBox::valueChanged, this, &GridNumericEditor::valueChanged);
    // Lets eventFilter see the spin box gain focus, which is what leads to the auto-select.
    d->spinBox->installEventFilter(this);
    repositoryUpdated();
}

void GridNumericEditor::destroyEditModeContext()
{
    Q_D(GridNumericEditor);
    // Leaving edit mode often starts inside the spin box's own key handler.
    zvl_release_reporting_cell_widget(d->spinBox, this, d->reportDepth);
    d->spinBox = nullptr;
}

void GridNumericEditor::repositoryUpdated()
{
    Q_D(GridNumericEditor);
    GridNumericEditorRepository *repository = d->repository();
    // Settings changed outside edit mode are not lost: createEditModeContext calls this method
    // again for each new spin box.
    if (d->spinBox == nullptr || repository == nullptr)
        return;
    // Opened before the first setter because setters can emit valueChanged: a new spin box stands
    // at 0, so a minimum of 5 moves its value to 5 with no user edit.
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    // Without a site the option keeps its default alignment, which is then applied below.
    if (site() != nullptr)
        site()->initOption(&option);
    QDoubleSpinBox *spin = d->spinBox;
    spin->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // The spin box moves the other bound along and rounds the range to the
    // decimals: the order decides what odd settings come to.
    if (spin->maximum() != repository->maximum())
        spin->setMaximum(repository->maximum());
    if (spin->minimum() != repository->minimum())
        spin->setMinimum(repository->minimum());
    if (spin->prefix() != repository->prefix())
        spin->setPrefix(repository->prefix());
    if (spin->suffix() != repository->suffix())
        spin->setSuffix(repository->suffix());
    if (spin->decimals() != repository->decimals())
        spin->setDecimals(repository->decimals());
    if (spin->singleStep() != repository->singleStep())
        spin->setSingleStep(repository->singleStep());
    if (spin->wrapping() != repository->wrapping())
        spin->setWrapping(repository->wrapping());
    // The edited text reads as the cell shows it.
    if (spin->locale() != repository->locale())
        spin->setLocale(repository->locale());
    // The validator belongs on the inner line edit, which is looked up as a child because
    // QAbstractSpinBox keeps its lineEdit() accessor protected.
    if (repository->validator() != nullptr && spin->findChild<QLineEdit *>() != nullptr)
        spin->findChild<QLineEdit *>()->setValidator(repository->validator());
    if (spin->alignment() != option.decorationAlignment)
        spin->setAlignment(option.decorationAlignment);
}

void GridNumericEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridNumericEditor);
    if (d->spinBox == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // A value that does not convert to a number loads as 0.
    const double number = value.toDouble();
    if (d->spinBox->value() == number)
        return;
    d->spinBox->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->spinBox->setValue(number);
    // setValue emits valueChanged synchronously, and a handler may end edit mode, so the pointer
    // is tested again.
    if (d->spinBox != nullptr)
        d->spinBox->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridNumericEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

// The type comes from the value the cell holds: with an int 5 in the cell, 7.0 is reported as the
// int 7 and 7.5 as a double. The report scope must be open before editingValueUpdated, since that
// call may lead to destroyEditModeContext, which passes the depth on to the release.
void GridNumericEditor::valueChanged(double value)
{
    Q_D(GridNumericEditor);
    const GridWidgetReportScope report(this, d->reportDepth);
    editingValueUpdated(zvl_numeric_edit_value(value, getContextValue().metaType()), true);
}

void GridNumericEditor::focusInEvent(QFocusEvent *event)
{
    Q_D(GridNumericEditor);
    // Coming back from another window keeps the selection and cursor the user left. A null event
    // counts as ordinary focus.
    if (event != nullptr && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (d->spinBox != nullptr && editorRepository() != nullptr && editorRepository()->autoSelect())
        d->spinBox->selectAll();
}

namespace
{
// Guards the casts below, as converting an out-of-range double to an integer is undefined. For
// int, 2147483647 passes and 2147483648 fails. For qlonglong the maximum becomes 2^63 as a double,
// adding 1.0 leaves it unchanged, and the strict comparison rejects 2^63 itself.
template<typename T>
bool fitsWhole(double value)
{
    // The bounds as doubles: the upper one rounds up for 64 bits, so it is
    // excluded.
    return value >= double(std::numeric_limits<T>::min()) && value < double(std::numeric_limits<T>::max()) + 1.0;
}
} // namespace

QVariant zvl_numeric_edit_value(double value, QMetaType heldType)
{
    // Infinity equals its own truncation, so it needs the separate finite test.
    if (!std::isfinite(value) || std::trunc(value) != value)
        return QVariant(value);
    switch (heldType.id()) {
    case QMetaType::Int:
        return fitsWhole<int>(value) ? QVariant(int(value)) : QVariant(value);
    // A negative number fails the lower bound here, so -1.0 stays a double instead of wrapping
    // round.
    case QMetaType::UInt:
        return fitsWhole<uint>(value) ? QVariant(uint(value)) : QVariant(value);
    case QMetaType::LongLong:
        return fitsWhole<qlonglong>(value) ? QVariant(qlonglong(value)) : QVariant(value);
    case QMetaType::ULongLong:
        return fitsWhole<qulonglong>(value) ? QVariant(qulonglong(value)) : QVariant(value);
    // Cells holding a double, a string or nothing get a double back, even for a whole number.
    default:
        return QVariant(value);
    }
}

// The widget settles its own selection when it takes the focus, after every
// filter has seen the event: the repository's choice is applied after that.
bool GridNumericEditor::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(GridNumericEditor);
    if (event->type() == QEvent::FocusIn && watched == d->spinBox) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The reason is captured by value because the event is gone when the queued call runs. If
        // the editor is destroyed first, Qt drops the call; if only the spin box is gone,
        // focusInEvent finds it null.
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                QFocusEvent focus(QEvent::FocusIn, reason);
                focusInEvent(&focus);
            },
            Qt::QueuedConnection);
    }
    return GridEditorBase::eventFilter(watched, event);
}
