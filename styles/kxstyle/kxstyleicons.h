// SPDX-License-Identifier: MIT
#ifndef KXSTYLEICONS_H
#define KXSTYLEICONS_H

#include <ZarvelStyle/zarvelstyle_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qicon.h>

#include <memory>

class KXStyleIconsPrivate;

// Icons drawn from the components of a design file at whatever size they
// are painted. The icon's mode and state pick the component state whose
// name holds "Normal", "Active", "Selected", "Disabled" or "On". Each icon
// keeps its own copy of its component, so it outlives the set.
class ZARVEL_STYLE_EXPORT KXStyleIcons : public QObject
{
    Q_PROPERTY(Qt::AspectRatioMode aspectRatioMode READ aspectRatioMode WRITE setAspectRatioMode)
    Q_PROPERTY(bool resizable READ isResizable WRITE setResizable)
public:
    // A file that cannot be read leaves a set without icons.
    explicit KXStyleIcons(const QString &fileName);
    ~KXStyleIcons() override;

    // The component named exactly iconName among the document's components,
    // drawn in the first theme whose name contains themeName; a null icon
    // when there is none.
    QIcon icon(const QString &iconName, const QString &themeName = QString()) const;
    QStringList iconNames() const;

    // Both settings reach the icons made afterwards.
    Qt::AspectRatioMode aspectRatioMode() const;
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    bool isResizable() const;
    void setResizable(bool resizable);

private:
    Q_DISABLE_COPY_MOVE(KXStyleIcons)
    std::unique_ptr<KXStyleIconsPrivate> d;
};

#endif // KXSTYLEICONS_H
