// SPDX-License-Identifier: MIT
#ifndef RIBBONGALLERYCONTROL_H
#define RIBBONGALLERYCONTROL_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <ZarvelRibbon/ribboncontrols.h>

class RibbonGallery;

// A gallery standing in a ribbon group; the group's size reduction changes
// how many columns it shows (the item counts of its size definitions).
class ZARVEL_RIBBON_EXPORT RibbonGalleryControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonGalleryControl(RibbonGroup *parent = nullptr, RibbonGallery *gallery = nullptr);
    ~RibbonGalleryControl() override;

    RibbonGallery *widget() const;
    void setContentsMargins(int top, int bottom);

    QSize sizeHint() const override;
    bool adjustCurrentSize(bool expand) override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGalleryControl)
};

#endif // RIBBONGALLERYCONTROL_H
