// SPDX-License-Identifier: MIT
#ifndef STYLECONFIGREADER_P_H
#define STYLECONFIGREADER_P_H

#include "styleconfig.h"

#include <QtCore/qxmlstream.h>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// Reads one STYLE document into the tables of a StyleConfig, keeping only the
// entries of the current theme. Lives for a single load.
class StyleConfigReader
{
public:
    StyleConfigReader(StyleConfig *config, const QString &fileName, const QString &themeName);

    bool read(QIODevice *device);
    QString errorString() const;

private:
    using PaletteTable = StyleConfig::PaletteTable;

    void readStyle();
    void readGlobal();
    void readWidget();
    void readPalette(PaletteTable &palette);
    void readColors(PaletteTable &palette);
    void readSubControl(QHash<QString, PaletteTable> &subControls);
    void readPixelMetric(QHash<QString, StyleConfig::PixelMetricData> &metrics);
    void readStyleHint(QHash<QString, int> &hints);
    void readStandardPixmap();
    void readWidgetPixmap(QHash<QString, QStringList> &pixmaps);

    bool isCurrentTheme(QStringView themes) const;

    QString m_fileName;
    QString m_themeName;
    QXmlStreamReader m_xml;
    StyleConfig *m_config;
};

#endif // STYLECONFIGREADER_P_H
