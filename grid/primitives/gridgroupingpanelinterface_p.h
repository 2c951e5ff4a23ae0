// SPDX-License-Identifier: MIT
#ifndef GRIDGROUPINGPANELINTERFACE_P_H
#define GRIDGROUPINGPANELINTERFACE_P_H

class QWidget;

// What the view asks of the group-by box that its view primitive made: the
// box lives in the panels, above the view.
class GridGroupingPanelInterface
{
public:
    virtual ~GridGroupingPanelInterface() = default;
    // Takes the widget over and shows it after the panel's own tool buttons.
    virtual void addToolWidget(QWidget *widget) = 0;
    virtual void setFieldChooserVisible(bool visible) = 0;
    virtual bool isFieldChooserVisible() const = 0;
};

#endif // GRIDGROUPINGPANELINTERFACE_P_H
