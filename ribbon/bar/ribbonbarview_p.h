// SPDX-License-Identifier: MIT
#ifndef RIBBONBARVIEW_P_H
#define RIBBONBARVIEW_P_H

#include <materialwidget.h>
#include <zarvelribbon_global.h>

class RibbonBar;

// The material background covering the whole bar; parent of the bar's child
// widgets and, while the ribbon is not minimised, of its pages.
class ZARVEL_RIBBON_EXPORT RibbonBarView : public MaterialWidget
{
    Q_OBJECT
public:
    explicit RibbonBarView(RibbonBar *ribbonBar);
    ~RibbonBarView() override;

    RibbonBar *ribbonBar() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonBar *m_ribbonBar = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonBarView)
};

#endif // RIBBONBARVIEW_P_H
