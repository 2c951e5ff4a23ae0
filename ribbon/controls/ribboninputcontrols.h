// SPDX-License-Identifier: MIT
#ifndef RIBBONINPUTCONTROLS_H
#define RIBBONINPUTCONTROLS_H

#include <ZarvelRibbon/ribboncontrols.h>

// Declares one control class per widget type on top of RibbonWidgetControl, so that labels, check
// boxes, editors and sliders can be placed in a ribbon group. The classes share one shape: the
// constructor takes an optional group, and widget() hands back the hosted widget under its
// concrete type, through which its values and signals are reached. The widget classes are only
// forward declared, which is enough for pointers; code that calls into a returned widget must
// include that widget's own header.
class QLabel;
class QCheckBox;
class QRadioButton;
class QFontComboBox;
class QLineEdit;
class QComboBox;
class QSpinBox;
class QDoubleSpinBox;
class QSlider;
class QDateTimeEdit;
class QTimeEdit;
class QDateEdit;
class RibbonSliderPane;

// Thin hosts of one standard widget each. Those whose widget carries its own
// text or needs no caption never show their action's icon or label; the
// others show them before the widget where the size definition has the label
// visible.

class ZARVEL_RIBBON_EXPORT RibbonLabelControl : public RibbonWidgetControl
{
public:
    explicit RibbonLabelControl(RibbonGroup *parent = nullptr);
    // Explicit, so a plain string never turns into a control by implicit conversion.
    explicit RibbonLabelControl(const QString &text, RibbonGroup *parent = nullptr);
    QLabel *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonCheckBoxControl : public RibbonWidgetControl
{
public:
    // The text comes before the group, so a caller with a group but no text still has to pass an
    // empty QString first.
    explicit RibbonCheckBoxControl(const QString &text = QString(), RibbonGroup *parent = nullptr);
    QCheckBox *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonRadioButtonControl : public RibbonWidgetControl
{
public:
    explicit RibbonRadioButtonControl(const QString &text = QString(), RibbonGroup *parent = nullptr);
    QRadioButton *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonFontComboBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonFontComboBoxControl(RibbonGroup *parent = nullptr);
    QFontComboBox *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonLineEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonLineEditControl(RibbonGroup *parent = nullptr);
    QLineEdit *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonComboBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonComboBoxControl(RibbonGroup *parent = nullptr);
    QComboBox *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonSpinBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonSpinBoxControl(RibbonGroup *parent = nullptr);
    QSpinBox *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonDoubleSpinBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonDoubleSpinBoxControl(RibbonGroup *parent = nullptr);
    QDoubleSpinBox *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonSliderControl : public RibbonWidgetControl
{
public:
    // The orientation has no default, so each caller has to decide between a horizontal and a
    // vertical slider.
    explicit RibbonSliderControl(Qt::Orientation orientation, RibbonGroup *parent = nullptr);
    QSlider *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonSliderPaneControl : public RibbonWidgetControl
{
public:
    explicit RibbonSliderPaneControl(RibbonGroup *parent = nullptr);
    RibbonSliderPane *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonDateTimeEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonDateTimeEditControl(RibbonGroup *parent = nullptr);
    QDateTimeEdit *widget() const;
    bool calendarPopup() const;
    // The popup switch exists on the two controls whose editor shows a date; the time-only control
    // has none.
    void setCalendarPopup(bool enable);
};

class ZARVEL_RIBBON_EXPORT RibbonTimeEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonTimeEditControl(RibbonGroup *parent = nullptr);
    QTimeEdit *widget() const;
};

class ZARVEL_RIBBON_EXPORT RibbonDateEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonDateEditControl(RibbonGroup *parent = nullptr);
    QDateEdit *widget() const;
    bool calendarPopup() const;
    void setCalendarPopup(bool enable);
};

#endif // RIBBONINPUTCONTROLS_H
