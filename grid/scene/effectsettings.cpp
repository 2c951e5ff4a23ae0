// SPDX-License-Identifier: MIT
#include "effectsettings.h"

EffectSettings::EffectSettings() = default;

EffectSettings::~EffectSettings() = default;

void EffectSettings::setStyleOption(const QStyleOptionHeader &option)
{
    // The kept option stays a plain header option when a derived one is
    // given: a newer version number would let a cast reach members it lacks.
    const int version = m_styleOption.version;
    const int type = m_styleOption.type;
    static_cast<QStyleOption &>(m_styleOption) = option;
    m_styleOption.version = version;
    m_styleOption.type = type;
    m_styleOption.section = option.section;
    m_styleOption.text = option.text;
    m_styleOption.textAlignment = option.textAlignment;
    m_styleOption.icon = option.icon;
    m_styleOption.iconAlignment = option.iconAlignment;
    m_styleOption.position = option.position;
    m_styleOption.selectedPosition = option.selectedPosition;
    m_styleOption.sortIndicator = option.sortIndicator;
    m_styleOption.orientation = option.orientation;
}
