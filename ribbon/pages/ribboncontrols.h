// SPDX-License-Identifier: MIT
#ifndef RIBBONCONTROLS_H
#define RIBBONCONTROLS_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

// Declares the controls that fill a ribbon group and the definitions that say how a control looks
// at each size. Every control owns six definitions, one per size, and sizeChanged applies the one
// that fits. Some definition setters call back into the control, so a change shows at once.
// RibbonWidgetControl adds a hosted widget with optional icon and text, and the column break
// builds on it to draw a separator.
class RibbonGroup;
class RibbonControl;
class RibbonControlPrivate;
class RibbonControlSizeDefinitionPrivate;
class RibbonWidgetControlPrivate;
class RibbonColumnBreakControlPrivate;

// What a control looks like at one group size: the group tells the control its
// size, the control applies the matching definition to itself.
class ZARVEL_RIBBON_EXPORT RibbonControlSizeDefinition : public QObject
{
    Q_OBJECT
public:
    // The values are single bits so that they can be combined in GroupSizes, but their order
    // matters too: the code tells normal from simplified sizes with less-than and greater-than. A
    // new size must therefore be placed on the right side of GroupSimplified and added to the
    // allSizes table, whose length of six is written out in the code.
    enum GroupSize
    {
        GroupLarge = 1,
        GroupMedium = 2,
        GroupSmall = 4,
        GroupPopup = 8,
        GroupSimplified = 16,
        GroupSimplifiedOverflow = 32
    };
    Q_DECLARE_FLAGS(GroupSizes, GroupSize)
    Q_FLAG(GroupSizes)

    enum ControlImageSize
    {
        ImageNone = 0,
        ImageLarge = 1,
        ImageSmall = 2
    };
    Q_ENUM(ControlImageSize)

    RibbonControlSizeDefinition(RibbonControl *parent, GroupSize size);
    ~RibbonControlSizeDefinition() override;

    ControlImageSize imageSize() const;
    void setImageSize(ControlImageSize size);
    bool isLabelVisible() const;
    void setLabelVisible(bool visible);
    bool wordWrap() const;
    void setWordWrap(bool on);
    bool isPopup() const;
    void setPopup(bool popup);
    bool showSeparator() const;
    void setShowSeparator(bool showSeparator);
    bool isVisible() const;
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isStretchable() const;
    void setStretchable(bool stretchable);
    int visualIndex() const;
    void setVisualIndex(int index);
    int minimumItemCount() const;
    void setMinimumItemCount(int count);
    int maximumItemCount() const;
    void setMaximumItemCount(int count);

private:
    ZVL_DECLARE_PRIVATE(RibbonControlSizeDefinition)
    Q_DISABLE_COPY_MOVE(RibbonControlSizeDefinition)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RibbonControlSizeDefinition::GroupSizes)

// Everything that stands inside a ribbon group.
class ZARVEL_RIBBON_EXPORT RibbonControl : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonControl(RibbonGroup *parent = nullptr);
    ~RibbonControl() override;

    RibbonGroup *parentGroup() const;
    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);
    RibbonControlSizeDefinition *sizeDefinition(RibbonControlSizeDefinition::GroupSize size) const;
    RibbonControlSizeDefinition::GroupSize currentSize() const;

    static QSize getBoundedSizeHint(const QWidget *widget);

    virtual bool adjustCurrentSize(bool expand);
    // An override applies the look of the given size and must pass the size on to RibbonControl,
    // which stores it. It can be called repeatedly with the same size, so it should give the same
    // result each time.
    virtual void sizeChanged(RibbonControlSizeDefinition::GroupSize size);
    virtual void actionChanged();
    virtual void updateLayout();
    virtual void setDirty();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The parent group has a getter but no public setter here, so membership is left to the
    // group's side.
    friend class RibbonGroupPrivate;
    ZVL_DECLARE_PRIVATE(RibbonControl)
    Q_DISABLE_COPY_MOVE(RibbonControl)
};

// A control hosting any widget, optionally preceded by its action's icon and
// label.
class ZARVEL_RIBBON_EXPORT RibbonWidgetControl : public RibbonControl
{
    Q_OBJECT
public:
    // With ignoreActionSettings true the control neither paints the action's icon and text nor
    // reserves room for them, which suits content that shows the action itself.
    RibbonWidgetControl(RibbonGroup *parent, bool ignoreActionSettings);
    ~RibbonWidgetControl() override;

    QWidget *contentWidget() const;
    // Takes ownership of the widget and deletes the one held before.
    void setContentWidget(QWidget *widget);
    int margin() const;
    void setMargin(int margin);
    void setMargins(int left, int top, int right, int bottom);

    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    // Notices when the hosted widget is deleted or taken away from outside.
    void childEvent(QChildEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonWidgetControl)
    Q_DISABLE_COPY_MOVE(RibbonWidgetControl)
};

// The vertical separator between two columns of a group, made for separator
// actions.
class ZARVEL_RIBBON_EXPORT RibbonColumnBreakControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonColumnBreakControl(RibbonGroup *parent = nullptr);
    ~RibbonColumnBreakControl() override;

    Qt::Alignment alignmentText() const;
    void setAlignmentText(Qt::Alignment alignment);

    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonColumnBreakControl)
    Q_DISABLE_COPY_MOVE(RibbonColumnBreakControl)
};

#endif // RIBBONCONTROLS_H
