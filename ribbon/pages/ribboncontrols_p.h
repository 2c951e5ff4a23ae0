// SPDX-License-Identifier: MIT
#ifndef RIBBONCONTROLS_P_H
#define RIBBONCONTROLS_P_H

#include "ribboncontrols.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QStyleOptionButton;
class QStyleOptionGroupBox;
QT_END_NAMESPACE

class RibbonControlSizeDefinitionPrivate : public QObject
{
    Q_OBJECT
public:
    RibbonControl *m_control = nullptr;
    RibbonControlSizeDefinition::ControlImageSize m_imageSize = RibbonControlSizeDefinition::ImageSmall;
    bool m_labelVisible = false;
    bool m_popup = false;
    bool m_showSeparator = true;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_stretchable = true;
    bool m_wordWrap = true;
    int m_visualIndex = -1;
    int m_minimumItemCount = -1;
    int m_maximumItemCount = -1;

    // The owning control takes the changed look at its present size.
    void reapply() const;
};

class ZARVEL_RIBBON_EXPORT RibbonControlPrivate : public QObject
{
    Q_OBJECT
public:
    static RibbonControlPrivate *get(RibbonControl *control) { return control->d_func(); }
    static const RibbonControlPrivate *get(const RibbonControl *control) { return control->d_func(); }

    // The six sizes in the order the definitions are kept, and the slot of one.
    static int sizeIndex(RibbonControlSizeDefinition::GroupSize size);
    static const RibbonControlSizeDefinition::GroupSize allSizes[6];

    RibbonGroup *m_parentGroup = nullptr;
    QList<RibbonControlSizeDefinition *> m_sizeDefinitions;
    RibbonControlSizeDefinition::GroupSize m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    QAction *m_defaultAction = nullptr;
};

class RibbonWidgetControlPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonWidgetControlPrivate(RibbonWidgetControl *control)
        : m_control(control)
    { }
    static RibbonWidgetControlPrivate *get(const RibbonWidgetControl *control) { return const_cast<RibbonWidgetControlPrivate *>(control->d_func()); }
    void initStyleOption(QStyleOptionButton *option) const;
    // Width taken by the action's icon and label before the content widget.
    int decorationWidth(const QStyleOptionButton &option) const;

    RibbonWidgetControl *m_control = nullptr;
    QWidget *m_contentWidget = nullptr;
    // The content's size when the layout last placed the control: a layout
    // request that leaves it unchanged (the content shown, hidden or moved
    // by the layout itself) needs no new layout of the bar.
    QSize m_laidOutContent;
    // The host deleted or took the hosted widget: the control shows nothing.
    bool m_contentLost = false;
    bool m_labelVisible = false;
    bool m_ignoreActionSettings = false;
    int m_marginLeft = 4;
    int m_marginTop = 0;
    int m_marginRight = 4;
    int m_marginBottom = 0;
};

class RibbonColumnBreakControlPrivate : public QObject
{
    Q_OBJECT
public:
    void initStyleOption(const RibbonColumnBreakControl *control, QStyleOptionGroupBox *option) const;
    Qt::Alignment m_textAlignment = Qt::AlignVCenter;
};

#endif // RIBBONCONTROLS_P_H
