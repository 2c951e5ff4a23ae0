// SPDX-License-Identifier: MIT
#ifndef KXSTYLEICONS_P_H
#define KXSTYLEICONS_P_H

#include "kxstyleicons.h"

#include <QtGui/qiconengine.h>

namespace kx
{
class StyleObjectRenderer;
class StyleObjectTree;
} // namespace kx

class KXStyleIconsPrivate
{
public:
    explicit KXStyleIconsPrivate(KXStyleIcons *owner);
    ~KXStyleIconsPrivate();

    KXStyleIcons *owner;
    kx::StyleObjectTree *document = nullptr;
    Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio;
    bool resizable = true;

private:
    Q_DISABLE_COPY_MOVE(KXStyleIconsPrivate)
};

// Paints one component at the size asked for; no pixmap is cached.
class ZARVEL_STYLE_AUTOTEST_EXPORT KXStyleIconEngine : public QIconEngine
{
public:
    // Takes the renderer.
    KXStyleIconEngine(kx::StyleObjectRenderer *renderer, Qt::AspectRatioMode mode, bool resizable);
    ~KXStyleIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString iconName() override;

    // Makes current the first component state whose name holds the word of
    // the mode or state; the first state when none does.
    void selectState(QIcon::Mode mode, QIcon::State state) const;

    const kx::StyleObjectRenderer *renderer() const { return m_renderer; }

private:
    Q_DISABLE_COPY_MOVE(KXStyleIconEngine)

    kx::StyleObjectRenderer *m_renderer;
    Qt::AspectRatioMode m_aspectRatioMode;
    bool m_resizable;
};

#endif // KXSTYLEICONS_P_H
