// SPDX-License-Identifier: MIT
#ifndef GRIDDATETIMEEDITOR_H
#define GRIDDATETIMEEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

#include <QtCore/qdatetime.h>

// Edits date-times, dates and times in grid cells through pairs of a repository, which holds the
// settings and makes editors, and an editor, which runs one Qt widget while its cell is in edit
// mode. The date and time variants replace the same hooks: createEditor() and convertToText() in
// the repositories, createDateTimeWidget() and dateTimeChanged() in the editors. Settings, widget
// lifetime and focus handling stay in the date-time classes.
class GridDateTimeEditorRepositoryPrivate;
class GridDateTimeEditorPrivate;
class QDateTimeEdit;

// Dates and times shown in a display format and edited in a QDateTimeEdit.
// The six bounds are independent values; the edit combines them as it
// receives them. Every setter notifies the editors without comparing first.
class ZARVEL_GRID_EXPORT GridDateTimeEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDateTimeEditorRepository();
    ~GridDateTimeEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;

    bool calendarPopup() const;
    void setCalendarPopup(bool flag);
    QDateTime maximumDateTime() const;
    void setMaximumDateTime(const QDateTime &dateTime);
    QDate maximumDate() const;
    void setMaximumDate(const QDate &date);
    QTime maximumTime() const;
    void setMaximumTime(const QTime &time);
    QDate minimumDate() const;
    void setMinimumDate(const QDate &date);
    QDateTime minimumDateTime() const;
    void setMinimumDateTime(const QDateTime &dateTime);
    QTime minimumTime() const;
    void setMinimumTime(const QTime &time);
    void getDateRange(QDate &min, QDate &max) const;
    // Stores both bounds as given, without comparing them, through the two single setters.
    void setDateRange(const QDate &min, const QDate &max);
    void getDateTimeRange(QDateTime &min, QDateTime &max) const;
    void setDateTimeRange(const QDateTime &min, const QDateTime &max);
    void getTimeRange(QTime &min, QTime &max) const;
    void setTimeRange(const QTime &min, const QTime &max);
    Qt::TimeSpec timeSpec() const;
    void setTimeSpec(Qt::TimeSpec spec);
    // Taken from the locale the repository has when it is made; a later
    // locale changes the names of months and days, not the format.
    QString displayFormat() const;
    void setDisplayFormat(const QString &format);

private:
    ZVL_DECLARE_PRIVATE(GridDateTimeEditorRepository)
};

// Inherits every setting, and starts with the locale's short date format and null QDate defaults.
class ZARVEL_GRID_EXPORT GridDateEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridDateEditorRepository();
    ~GridDateEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;
};

class ZARVEL_GRID_EXPORT GridTimeEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridTimeEditorRepository();
    ~GridTimeEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;
};

class ZARVEL_GRID_EXPORT GridDateTimeEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridDateTimeEditor();
    ~GridDateTimeEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    // Reached from eventFilter() with an event built for the call, after the widget has settled
    // its own selection.
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    // Called each time edit mode starts. An override returns a newly made widget with the site's
    // parent as its Qt parent; null leaves the editor without one.
    virtual QDateTimeEdit *createDateTimeWidget();
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

protected Q_SLOTS:
    // The widget's signal reaches this by a virtual call, so an override takes effect without a
    // connection of its own.
    virtual void dateTimeChanged(const QDateTime &datetime);

private:
    ZVL_DECLARE_PRIVATE(GridDateTimeEditor)
};

// Without Q_OBJECT, as it only overrides virtual functions: its metaObject() is that of
// GridDateTimeEditor.
class ZARVEL_GRID_EXPORT GridDateEditor : public GridDateTimeEditor
{
public:
    GridDateEditor();
    ~GridDateEditor() override;

protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &datetime) override;
};

class ZARVEL_GRID_EXPORT GridTimeEditor : public GridDateTimeEditor
{
public:
    GridTimeEditor();
    ~GridTimeEditor() override;

protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &datetime) override;
};

#endif // GRIDDATETIMEEDITOR_H
