// SPDX-License-Identifier: MIT
#include "griddatetimeeditor.h"
#include "gridcellwidgetrelease_p.h"

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimezone.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qdatetimeedit.h>

// Shows dates and times as text in grid cells and edits them in a QDateTimeEdit, or in a QDateEdit
// or QTimeEdit for the date-only and time-only variants. The repositories hold the settings and
// turn values into text; repositoryUpdated() copies those settings into the open edit. An editor
// makes its edit in createEditModeContext(), fills it in setValueToWidget() and passes changes on
// through the virtual dateTimeChanged(). destroyEditModeContext() releases the edit again, and
// reportDepth tells it whether the edit is still in the middle of reporting a change.
class GridDateTimeEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridDateTimeEditorRepository)
public:
    GridDateTimeEditorRepository *q_ptr = nullptr;
    bool calendarPopup = true;
    // The date-time, date and time forms of each bound start out in agreement. Setting one leaves
    // the others as they are, so after a setter call they may differ; repositoryUpdated() settles
    // which part counts.
    QDateTime maximumDateTime = QDateTime(QDate(7999, 12, 31), QTime(23, 59, 59, 999));
    QDate maximumDate = QDate(7999, 12, 31);
    QTime maximumTime = QTime(23, 59, 59, 999);
    QDate minimumDate = QDate(1752, 9, 14);
    QDateTime minimumDateTime = QDateTime(QDate(1752, 9, 14), QTime(0, 0));
    QTime minimumTime = QTime(0, 0);
    Qt::TimeSpec timeSpec = Qt::LocalTime;
    QString displayFormat;
};

GridDateTimeEditorRepository::GridDateTimeEditorRepository()
    : zvl_d_GridDateTimeEditorRepository(new GridDateTimeEditorRepositoryPrivate)
{
    Q_D(GridDateTimeEditorRepository);
    d->q_ptr = this;
    d->displayFormat = locale().dateTimeFormat(QLocale::ShortFormat);
    setEditorActivationPolicy(GridEditor::ActivateByAnyEvents);
    // A QVariant holding a null QDateTime is itself valid and keeps its type, so the defaults are
    // an empty date-time and not an untyped value.
    setDisplayRoleDefault(QVariant(QDateTime()));
    setEditRoleDefault(QVariant(QDateTime()));
}

GridDateTimeEditorRepository::~GridDateTimeEditorRepository() = default;

GridEditor *GridDateTimeEditorRepository::createEditor()
{
    return new GridDateTimeEditor();
}

// The format's names of months and days in the repository's locale, as the
// numbers are.
QString GridDateTimeEditorRepository::convertToText(const QVariant &value)
{
    // A value that converts to no date-time gives an invalid QDateTime, for which QLocale returns
    // an empty string, so such a cell shows no text.
    return locale().toString(value.toDateTime(), displayFormat());
}

// Defines a getter and setter pair over one field of the private class. The generated signatures
// must match the header: this form takes its value by copy, for bool and the enum, the _REF form
// by const reference, for the class types.
#define ZVL_DATETIME_SETTING(Type, getter, setter, field) \
    Type GridDateTimeEditorRepository::getter() const \
    { \
        Q_D(const GridDateTimeEditorRepository); \
        return d->field; \
    } \
    void GridDateTimeEditorRepository::setter(Type value) \
    { \
        Q_D(GridDateTimeEditorRepository); \
        d->field = value; \
        changed(); \
    }

#define ZVL_DATETIME_SETTING_REF(Type, getter, setter, field) \
    Type GridDateTimeEditorRepository::getter() const \
    { \
        Q_D(const GridDateTimeEditorRepository); \
        return d->field; \
    } \
    void GridDateTimeEditorRepository::setter(const Type &value) \
    { \
        Q_D(GridDateTimeEditorRepository); \
        d->field = value; \
        changed(); \
    }

ZVL_DATETIME_SETTING(bool, calendarPopup, setCalendarPopup, calendarPopup)
ZVL_DATETIME_SETTING_REF(QDateTime, maximumDateTime, setMaximumDateTime, maximumDateTime)
ZVL_DATETIME_SETTING_REF(QDate, maximumDate, setMaximumDate, maximumDate)
ZVL_DATETIME_SETTING_REF(QTime, maximumTime, setMaximumTime, maximumTime)
ZVL_DATETIME_SETTING_REF(QDate, minimumDate, setMinimumDate, minimumDate)
ZVL_DATETIME_SETTING_REF(QDateTime, minimumDateTime, setMinimumDateTime, minimumDateTime)
ZVL_DATETIME_SETTING_REF(QTime, minimumTime, setMinimumTime, minimumTime)
ZVL_DATETIME_SETTING(Qt::TimeSpec, timeSpec, setTimeSpec, timeSpec)
ZVL_DATETIME_SETTING_REF(QString, displayFormat, setDisplayFormat, displayFormat)

#undef ZVL_DATETIME_SETTING
#undef ZVL_DATETIME_SETTING_REF

void GridDateTimeEditorRepository::getDateRange(QDate &min, QDate &max) const
{
    min = minimumDate();
    max = maximumDate();
}

void GridDateTimeEditorRepository::setDateRange(const QDate &min, const QDate &max)
{
    // Two separate setters, so changed() runs twice and the first run sees the new minimum beside
    // the old maximum: going from 2020-2021 to 2030-2031 passes through a minimum in 2030 with a
    // maximum in 2021.
    setMinimumDate(min);
    setMaximumDate(max);
}

void GridDateTimeEditorRepository::getDateTimeRange(QDateTime &min, QDateTime &max) const
{
    min = minimumDateTime();
    max = maximumDateTime();
}

void GridDateTimeEditorRepository::setDateTimeRange(const QDateTime &min, const QDateTime &max)
{
    // Changes the date-time form of the bounds and leaves the separate date and time bounds alone.
    // Notifies twice, as setDateRange() does.
    setMinimumDateTime(min);
    setMaximumDateTime(max);
}

void GridDateTimeEditorRepository::getTimeRange(QTime &min, QTime &max) const
{
    min = minimumTime();
    max = maximumTime();
}

void GridDateTimeEditorRepository::setTimeRange(const QTime &min, const QTime &max)
{
    setMinimumTime(min);
    setMaximumTime(max);
}

GridDateEditorRepository::GridDateEditorRepository()
{
    // The base constructor has already set a date-time format and QDateTime defaults; these calls
    // replace them, so an empty cell has a null QDate.
    setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
    setDisplayRoleDefault(QVariant(QDate()));
    setEditRoleDefault(QVariant(QDate()));
}

GridDateEditorRepository::~GridDateEditorRepository() = default;

GridEditor *GridDateEditorRepository::createEditor()
{
    return new GridDateEditor();
}

QString GridDateEditorRepository::convertToText(const QVariant &value)
{
    // toDate() keeps the date part of a QDateTime value; a value with no date in it, such as a
    // QTime, gives empty text.
    return locale().toString(value.toDate(), displayFormat());
}

GridTimeEditorRepository::GridTimeEditorRepository()
{
    // Replaces the base constructor's date-time format and defaults, as the date repository does.
    setDisplayFormat(locale().timeFormat(QLocale::ShortFormat));
    setDisplayRoleDefault(QVariant(QTime()));
    setEditRoleDefault(QVariant(QTime()));
}

GridTimeEditorRepository::~GridTimeEditorRepository() = default;

GridEditor *GridTimeEditorRepository::createEditor()
{
    return new GridTimeEditor();
}

QString GridTimeEditorRepository::convertToText(const QVariant &value)
{
    return locale().toString(value.toTime(), displayFormat());
}

namespace
{
// The edit's zone for a time spec; an offset spec without its offset is
// UTC's, a zone spec without its zone the system's.
QTimeZone zoneOf(Qt::TimeSpec spec)
{
    switch (spec) {
    case Qt::UTC:
        return QTimeZone(QTimeZone::UTC);
    case Qt::OffsetFromUTC:
        return QTimeZone::fromSecondsAheadOfUtc(0);
    case Qt::TimeZone:
        // Not the same as the default branch: systemTimeZone() is a zone with the spec
        // Qt::TimeZone, while QTimeZone::LocalTime keeps the spec Qt::LocalTime.
        return QTimeZone::systemTimeZone();
    default:
        return QTimeZone(QTimeZone::LocalTime);
    }
}
} // namespace

class GridDateTimeEditorPrivate
{
    Q_DECLARE_PUBLIC(GridDateTimeEditor)
public:
    GridDateTimeEditor *q_ptr = nullptr;
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<QDateTimeEdit> edit;
    // Changes of the edit being reported.
    int reportDepth = 0;

    // Null when the editor has no repository or one of another class, so callers test the result.
    GridDateTimeEditorRepository *repository() const
    {
        Q_Q(const GridDateTimeEditor);
        return qobject_cast<GridDateTimeEditorRepository *>(q->editorRepository());
    }
};

GridDateTimeEditor::GridDateTimeEditor()
    : zvl_d_GridDateTimeEditor(new GridDateTimeEditorPrivate)
{
    Q_D(GridDateTimeEditor);
    d->q_ptr = this;
}

GridDateTimeEditor::~GridDateTimeEditor()
{
    // Releases the edit of an editor destroyed while still in edit mode. A virtual call in a
    // destructor runs this class's version, so an override in a subclass would not be reached from
    // here.
    destroyEditModeContext();
}

QWidget *GridDateTimeEditor::getCellWidget()
{
    Q_D(GridDateTimeEditor);
    // Null outside edit mode, and also once the host's widget has deleted the edit.
    return d->edit;
}

QDateTimeEdit *GridDateTimeEditor::createDateTimeWidget()
{
    return new QDateTimeEdit(site() != nullptr ? site()->parent() : nullptr);
}

void GridDateTimeEditor::createEditModeContext()
{
    Q_D(GridDateTimeEditor);
    // The virtual call picks the widget class. A null result leaves the editor without a widget,
    // and the other methods test for that.
    d->edit = createDateTimeWidget();
    if (d->edit == nullptr)
        return;
    // Through the virtual slot, counted as a report of the edit.
    connect(d->edit, &QDateTimeEdit::dateTimeChanged, this, [this, d](const QDateTime &datetime) {
        // Held while the handler runs: the handler may end edit mode, and destroyEditModeContext()
        // then reads the count to learn that the edit is still emitting.
        const GridWidgetReportScope report(this, d->reportDepth);
        dateTimeChanged(datetime);
    });
    d->edit->installEventFilter(this);
    // Without this the new edit would keep QDateTimeEdit's own bounds, zone and format until the
    // next change of the repository.
    repositoryUpdated();
}

void GridDateTimeEditor::destroyEditModeContext()
{
    Q_D(GridDateTimeEditor);
    // Deleting the edit inside its own signal would destroy an object that is still running, so
    // the release is given the count of open reports. The pointer is cleared afterwards, which
    // makes the editor count as out of edit mode.
    zvl_release_reporting_cell_widget(d->edit, this, d->reportDepth);
    d->edit = nullptr;
}

void GridDateTimeEditor::repositoryUpdated()
{
    Q_D(GridDateTimeEditor);
    GridDateTimeEditorRepository *repository = d->repository();
    if (d->edit == nullptr || repository == nullptr)
        return;
    // Covers the whole method because a new bound can move the edit's value, which makes it emit
    // dateTimeChanged.
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    QDateTimeEdit *edit = d->edit;
    edit->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // Compared first, like the settings below, so that only those that differ are written to the
    // edit.
    if (edit->calendarPopup() != repository->calendarPopup())
        edit->setCalendarPopup(repository->calendarPopup());
    // The edit builds each bound from the date and the time it is given:
    // a date or time bound that differs replaces that part of the
    // date-time bound set before it.
    if (edit->maximumDateTime() != repository->maximumDateTime())
        edit->setMaximumDateTime(repository->maximumDateTime());
    // For example, maximumDateTime 2030-06-30 12:00 with maximumDate 2025-01-31 and maximumTime
    // 18:00 ends as 2025-01-31 18:00: the date replaces the first part, then the time the second.
    if (edit->maximumDate() != repository->maximumDate())
        edit->setMaximumDate(repository->maximumDate());
    if (edit->maximumTime() != repository->maximumTime())
        edit->setMaximumTime(repository->maximumTime());
    // The minimum follows the maximum, so where they cross the minimum stands: QDateTimeEdit
    // raises its maximum to a minimum set above it.
    if (edit->minimumDateTime() != repository->minimumDateTime())
        edit->setMinimumDateTime(repository->minimumDateTime());
    if (edit->minimumDate() != repository->minimumDate())
        edit->setMinimumDate(repository->minimumDate());
    if (edit->minimumTime() != repository->minimumTime())
        edit->setMinimumTime(repository->minimumTime());
    if (const QTimeZone zone = zoneOf(repository->timeSpec()); edit->timeZone() != zone)
        edit->setTimeZone(zone);
    // The edited text reads as the cell shows it.
    if (edit->locale() != repository->locale())
        edit->setLocale(repository->locale());
    if (edit->displayFormat() != repository->displayFormat())
        edit->setDisplayFormat(repository->displayFormat());
    // The cell's alignment comes in decorationAlignment; without a site it is the option's
    // default.
    if (edit->alignment() != option.decorationAlignment)
        edit->setAlignment(option.decorationAlignment);
}

void GridDateTimeEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridDateTimeEditor);
    if (d->edit == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    QDateTimeEdit *edit = d->edit;
    // A QDate sets just the date and a QTime just the time, the other part staying as the edit had
    // it; other types go through toDateTime(). QDateTimeEdit ignores an invalid date, time or
    // date-time, so the previous content then remains.
    edit->setAttribute(Qt::WA_UpdatesDisabled, true);
    // Set even when equal: the edit also resets its sections on a set.
    if (value.metaType().id() == QMetaType::QDate)
        edit->setDate(value.toDate());
    else if (value.metaType().id() == QMetaType::QTime)
        edit->setTime(value.toTime());
    else
        edit->setDateTime(value.toDateTime());
    // Setting the value emits a signal whose handler may end edit mode or delete the edit. The raw
    // pointer would not show that, so the guarded one is tested.
    if (d->edit != nullptr)
        edit->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridDateTimeEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridDateTimeEditor::dateTimeChanged(const QDateTime &datetime)
{
    // The base reports a full QDateTime; the date and time editors override this slot to report a
    // QDate or a QTime, so the value keeps the type its repository works with.
    editingValueUpdated(QVariant(datetime), true);
}

void GridDateTimeEditor::focusInEvent(QFocusEvent *event)
{
    Q_D(GridDateTimeEditor);
    // When focus returns only because the window became active again, the selection the user left
    // is kept.
    if (event != nullptr && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (d->edit == nullptr)
        return;
    if (editorRepository() != nullptr && editorRepository()->autoSelect())
        d->edit->selectAll();
    else
        d->edit->setSelectedSection(QDateTimeEdit::NoSection);
}

GridDateEditor::GridDateEditor() = default;
GridDateEditor::~GridDateEditor() = default;

QDateTimeEdit *GridDateEditor::createDateTimeWidget()
{
    // Still a QDateTimeEdit, so the connection to dateTimeChanged and the settings in
    // repositoryUpdated() work on it unchanged.
    return new QDateEdit(site() != nullptr ? site()->parent() : nullptr);
}

void GridDateEditor::dateTimeChanged(const QDateTime &datetime)
{
    // The edit carries a time even though it shows none; 2024-03-05 00:00 is reported as the date
    // 2024-03-05.
    editingValueUpdated(QVariant(datetime.date()), true);
}

GridTimeEditor::GridTimeEditor() = default;
GridTimeEditor::~GridTimeEditor() = default;

QDateTimeEdit *GridTimeEditor::createDateTimeWidget()
{
    return new QTimeEdit(site() != nullptr ? site()->parent() : nullptr);
}

void GridTimeEditor::dateTimeChanged(const QDateTime &datetime)
{
    // Drops the date the edit carries along: 2024-03-05 14:30 is reported as 14:30.
    editingValueUpdated(QVariant(datetime.time()), true);
}

// The widget settles its own selection when it takes the focus, after every
// filter has seen the event: the repository's choice is applied after that.
bool GridDateTimeEditor::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(GridDateTimeEditor);
    if (event->type() == QEvent::FocusIn && watched == d->edit) {
        // Copied now because the event does not outlive this call; the queued call builds its own
        // event from the reason.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // With the editor as context, Qt drops the call if the editor is destroyed first. If only
        // edit mode has ended by then, focusInEvent() finds no edit and returns.
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                QFocusEvent focus(QEvent::FocusIn, reason);
                focusInEvent(&focus);
            },
            Qt::QueuedConnection);
    }
    // The filter only watches: whether the event goes on to the widget is left to the base class.
    return GridEditorBase::eventFilter(watched, event);
}
