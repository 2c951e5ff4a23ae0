// SPDX-License-Identifier: MIT
#ifndef RIBBONBARBANNER_P_H
#define RIBBONBARBANNER_P_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qlabel.h>

// The logo shown at one end of the page area.
class ZARVEL_RIBBON_EXPORT RibbonBarBanner : public QLabel
{
    Q_OBJECT
public:
    explicit RibbonBarBanner(QWidget *parent);
    ~RibbonBarBanner() override;

    Qt::AlignmentFlag logoAlignment() const;
    void setLogoAlignment(Qt::AlignmentFlag alignment);

private:
    Qt::AlignmentFlag m_alignment = Qt::AlignRight;
    Q_DISABLE_COPY_MOVE(RibbonBarBanner)
};

#endif // RIBBONBARBANNER_P_H
