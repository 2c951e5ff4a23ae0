// SPDX-License-Identifier: MIT
#include "ribboninputcontrols.h"
#include <ribbonsliderpane.h>

#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdatetimeedit.h>
#include <QtWidgets/qfontcombobox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>

// The hosted widget of the expected kind; null once a host has put another
// kind of widget in its place.
template <class Widget>
static Widget *hosted(const RibbonWidgetControl *control)
{
    // Subclasses of Widget match too, and a null content widget gives null.
    return qobject_cast<Widget *>(control->contentWidget());
}

RibbonLabelControl::RibbonLabelControl(RibbonGroup *parent)
    : RibbonLabelControl(QString(), parent)
{ }

RibbonLabelControl::RibbonLabelControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    // The label gets this control as its parent, so Qt deletes it along with the control. The
    // other constructors here do the same with their widgets.
    setContentWidget(new QLabel(text, this));
}

QLabel *RibbonLabelControl::widget() const
{
    return hosted<QLabel>(this);
}

RibbonCheckBoxControl::RibbonCheckBoxControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new QCheckBox(text, this));
}

QCheckBox *RibbonCheckBoxControl::widget() const
{
    return hosted<QCheckBox>(this);
}

RibbonRadioButtonControl::RibbonRadioButtonControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    // Qt makes radio buttons exclusive among siblings. This one is created as a child of its own
    // control, so buttons in separate controls need a QButtonGroup to exclude one another.
    setContentWidget(new QRadioButton(text, this));
}

QRadioButton *RibbonRadioButtonControl::widget() const
{
    return hosted<QRadioButton>(this);
}

RibbonFontComboBoxControl::RibbonFontComboBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QFontComboBox(this));
}

QFontComboBox *RibbonFontComboBoxControl::widget() const
{
    return hosted<QFontComboBox>(this);
}

RibbonLineEditControl::RibbonLineEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QLineEdit(this));
}

QLineEdit *RibbonLineEditControl::widget() const
{
    return hosted<QLineEdit>(this);
}

RibbonComboBoxControl::RibbonComboBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QComboBox(this));
}

// Also finds a QFontComboBox, which derives from QComboBox; the font accessor above does not
// accept a plain combo box.
QComboBox *RibbonComboBoxControl::widget() const
{
    return hosted<QComboBox>(this);
}

RibbonSpinBoxControl::RibbonSpinBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    // Starts with Qt's range of 0 to 99, and setValue clamps to it: 150 becomes 99 unless the
    // range is widened first.
    setContentWidget(new QSpinBox(this));
}

QSpinBox *RibbonSpinBoxControl::widget() const
{
    return hosted<QSpinBox>(this);
}

RibbonDoubleSpinBoxControl::RibbonDoubleSpinBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDoubleSpinBox(this));
}

// QSpinBox and QDoubleSpinBox are separate subclasses of QAbstractSpinBox, so neither accessor
// finds the other's widget.
QDoubleSpinBox *RibbonDoubleSpinBoxControl::widget() const
{
    return hosted<QDoubleSpinBox>(this);
}

RibbonSliderControl::RibbonSliderControl(Qt::Orientation orientation, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    // The orientation is just the starting one; QSlider can change it later through widget().
    setContentWidget(new QSlider(orientation, this));
}

QSlider *RibbonSliderControl::widget() const
{
    return hosted<QSlider>(this);
}

RibbonSliderPaneControl::RibbonSliderPaneControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new RibbonSliderPane(this));
}

RibbonSliderPane *RibbonSliderPaneControl::widget() const
{
    return hosted<RibbonSliderPane>(this);
}

RibbonDateTimeEditControl::RibbonDateTimeEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDateTimeEdit(this));
}

// Date and time edits derive from QDateTimeEdit, so they are found here as well. The reverse
// fails: the accessors of the two controls below give null for a plain QDateTimeEdit.
QDateTimeEdit *RibbonDateTimeEditControl::widget() const
{
    return hosted<QDateTimeEdit>(this);
}

bool RibbonDateTimeEditControl::calendarPopup() const
{
    const QDateTimeEdit *edit = widget();
    // Without a date-time edit the answer is false, the same as for an edit whose popup is off.
    return edit && edit->calendarPopup();
}

// The setting lives in the edit itself. With no such edit hosted the call does nothing, and the
// value is not kept for an edit put in later.
void RibbonDateTimeEditControl::setCalendarPopup(bool enable)
{
    if (QDateTimeEdit *edit = widget())
        edit->setCalendarPopup(enable);
}

RibbonTimeEditControl::RibbonTimeEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    // QTimeEdit shows the time sections alone, and this control offers no calendar switch, unlike
    // the two date ones.
    setContentWidget(new QTimeEdit(this));
}

QTimeEdit *RibbonTimeEditControl::widget() const
{
    return hosted<QTimeEdit>(this);
}

RibbonDateEditControl::RibbonDateEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDateEdit(this));
}

QDateEdit *RibbonDateEditControl::widget() const
{
    return hosted<QDateEdit>(this);
}

// Needs a QDateEdit: with a plain QDateTimeEdit hosted instead, this returns false even if that
// edit has its popup on.
bool RibbonDateEditControl::calendarPopup() const
{
    const QDateEdit *edit = widget();
    return edit && edit->calendarPopup();
}

// Forwards to the hosted date edit and is ignored when there is none, so calendarPopup() can still
// return false after a call with true.
void RibbonDateEditControl::setCalendarPopup(bool enable)
{
    if (QDateEdit *edit = widget())
        edit->setCalendarPopup(enable);
}
