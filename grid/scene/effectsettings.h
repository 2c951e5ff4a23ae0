// SPDX-License-Identifier: MIT
#ifndef EFFECTSETTINGS_H
#define EFFECTSETTINGS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtGui/qimage.h>
#include <QtWidgets/qstyleoption.h>

// A header style option and a texture image that a primitive keeps for the
// look of its effects.
class ZARVEL_GRID_EXPORT EffectSettings
{
public:
    EffectSettings();
    virtual ~EffectSettings();

    // Copies every QStyleOption and QStyleOptionHeader member of the option.
    void setStyleOption(const QStyleOptionHeader &option);
    const QStyleOptionHeader &styleOption() const { return m_styleOption; }
    void setTexture(const QImage &texture) { m_texture = texture; }
    const QImage &texture() const { return m_texture; }
    QSize textureSize() const { return m_texture.size(); }

private:
    QStyleOptionHeader m_styleOption;
    QImage m_texture;
};

#endif // EFFECTSETTINGS_H
