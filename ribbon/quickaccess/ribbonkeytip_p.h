// SPDX-License-Identifier: MIT
#ifndef RIBBONKEYTIP_P_H
#define RIBBONKEYTIP_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qframe.h>

#include <memory>

class RibbonKeyTipPrivate;

// A small popup label over a ribbon widget: the letters that activate it
// while the bar runs its key tip mode.
class ZARVEL_RIBBON_EXPORT RibbonKeyTip : public QFrame
{
    Q_OBJECT
public:
    enum Align
    {
        AlignCenterH = 0x1,
        AlignRight = 0x2,
        AlignCenterV = 0x4,
        AlignBottom = 0x8,
    };

    RibbonKeyTip(QWidget *bars, QWidget *owner, const QString &caption, const QPoint &pos, uint align, bool enabled,
                 QAction *action);
    ~RibbonKeyTip() override;

    QPoint posTip() const;
    void setVisibleTip(bool visible);
    bool isVisibleTip() const;
    bool isEnabledTip() const;
    QWidget *getBars() const;
    uint getAlign() const;
    QString getPrefix() const;
    void setPrefix(const QString &prefix);
    QWidget *getOwner() const;
    QAction *getAction() const;
    void setExplicit(bool exp);
    bool isExplicit() const;
    QString getStringTip() const;
    void setStringTip(const QString &str);
    QString getCaption() const;
    void setCaption(const QString &str);

    void hideAndDestroy();
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonKeyTip)
    Q_DISABLE_COPY_MOVE(RibbonKeyTip)
};

// The texts of one level's tips, free of widgets so the derivation can be
// checked on its own.
struct RibbonKeyTipText
{
    QString caption;
    QString prefix;
    QString stringTip;
    bool explicitTip = false;
    // No caption and no given tip: the tip is dropped.
    bool removed = false;
};

// Derives the string tips of one level in place: a given tip stays; else the
// prefix, the caption's mnemonic or its first letter; tips that share a
// first letter get a second one so every tip of the level is unique.
ZARVEL_RIBBON_EXPORT void zvl_deriveKeyTips(QList<RibbonKeyTipText> &tips);

// The character after the first single '&' ("&&" is a literal ampersand),
// or a null QChar.
ZARVEL_RIBBON_EXPORT QChar zvl_keyTipMnemonic(const QString &text);

#endif // RIBBONKEYTIP_P_H
