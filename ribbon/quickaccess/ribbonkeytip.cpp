// SPDX-License-Identifier: MIT
#include "ribbonkeytip_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qbitmap.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qstyle.h>

// Shows one key tip as a small popup label and, apart from that, works out the texts of a whole
// list of tips. The label keeps its data in a private object, leaves the drawing to the style and
// cuts its window to a rounded shape on each resize. zvl_deriveKeyTips() works on plain records in
// two passes: the first gives each usable tip a text, the second lengthens one-character tips that
// share their first character. Neither half calls the other.
class RibbonKeyTipPrivate : public QObject
{
public:
    Q_DECLARE_PUBLIC(RibbonKeyTip)
    explicit RibbonKeyTipPrivate(RibbonKeyTip *tip)
        : q_ptr(tip)
    {}

    RibbonKeyTip *q_ptr = nullptr;
    QString m_strTip;
    QString m_caption;
    QString m_prefix;
    // The host may delete the labelled widget while the tips show.
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
    // A plain pointer is enough: this is the Qt parent, which deletes the tip along with itself.
    QWidget *m_bars = nullptr;
    QPoint m_pt;
    bool m_enabled = false;
    bool m_visible = true;
    uint m_align = 0;
    bool m_explicit = false;
};

RibbonKeyTip::RibbonKeyTip(QWidget *bars, QWidget *owner, const QString &caption, const QPoint &pos, uint align,
                           bool enabled, QAction *action)
    : QFrame(bars, Qt::Popup | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint
                       | Qt::BypassGraphicsProxyWidget)
    , zvl_d_RibbonKeyTip(new RibbonKeyTipPrivate(this))
{
    Q_D(RibbonKeyTip);
    setFocusPolicy(Qt::NoFocus);
    d->m_bars = bars;
    d->m_owner = owner;
    d->m_caption = caption;
    d->m_pt = pos;
    d->m_align = align;
    d->m_enabled = enabled;
    d->m_action = action;
    setEnabled(enabled);
    if (!enabled)
        setWindowOpacity(0.5);
    // A label over a widget that is gone can neither show nor act.
    if (owner != nullptr) {
        // The tip is the context object, so the connection ends with it if the owner lives longer.
        connect(owner, &QObject::destroyed, this, [this, d]() {
            d->m_visible = false;
            hide();
        });
    }
}

RibbonKeyTip::~RibbonKeyTip() = default;

QPoint RibbonKeyTip::posTip() const { Q_D(const RibbonKeyTip); return d->m_pt; }
// Stores the flag only; the window is shown and hidden through setVisible().
void RibbonKeyTip::setVisibleTip(bool visible) { Q_D(RibbonKeyTip); d->m_visible = visible; }
// A tip created without an owner gives false here, whatever setVisibleTip() stored.
bool RibbonKeyTip::isVisibleTip() const { Q_D(const RibbonKeyTip); return d->m_visible && !d->m_owner.isNull(); }
// Fixed at construction; a later QWidget::setEnabled() does not change it.
bool RibbonKeyTip::isEnabledTip() const { Q_D(const RibbonKeyTip); return d->m_enabled; }
QWidget *RibbonKeyTip::getBars() const { Q_D(const RibbonKeyTip); return d->m_bars; }
uint RibbonKeyTip::getAlign() const { Q_D(const RibbonKeyTip); return d->m_align; }
QString RibbonKeyTip::getPrefix() const { Q_D(const RibbonKeyTip); return d->m_prefix; }
void RibbonKeyTip::setPrefix(const QString &prefix) { Q_D(RibbonKeyTip); d->m_prefix = prefix; }
// Null once the owner has been destroyed; getAction() behaves the same way for its action.
QWidget *RibbonKeyTip::getOwner() const { Q_D(const RibbonKeyTip); return d->m_owner; }
QAction *RibbonKeyTip::getAction() const { Q_D(const RibbonKeyTip); return d->m_action; }
void RibbonKeyTip::setExplicit(bool exp) { Q_D(RibbonKeyTip); d->m_explicit = exp; }
bool RibbonKeyTip::isExplicit() const { Q_D(const RibbonKeyTip); return d->m_explicit; }
QString RibbonKeyTip::getStringTip() const { Q_D(const RibbonKeyTip); return d->m_strTip; }
void RibbonKeyTip::setStringTip(const QString &str) { Q_D(RibbonKeyTip); d->m_strTip = str; }
QString RibbonKeyTip::getCaption() const { Q_D(const RibbonKeyTip); return d->m_caption; }
void RibbonKeyTip::setCaption(const QString &str) { Q_D(RibbonKeyTip); d->m_caption = str; }

void RibbonKeyTip::hideAndDestroy()
{
    hide();
    // Deletion waits for the event loop, so a handler of the tip itself may call this and still
    // return through it.
    deleteLater();
}

void RibbonKeyTip::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void RibbonKeyTip::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(RibbonKeyTip);
    QPainter p(this);
    TextStyleOption opt;
    opt.initFrom(this);
    opt.text = d->m_strTip;
    // initFrom() took the state from the widget; the flag given at construction overrides it, so
    // the drawing agrees with isEnabledTip().
    if (d->m_enabled)
        opt.state |= QStyle::State_Enabled;
    else
        opt.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonKeyTip), &opt, &p, this);
}

void RibbonKeyTip::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // An empty size would give a null bitmap, on which no painter can start.
    if (width() <= 0 || height() <= 0)
        return;
    QBitmap bm(size());
    // In the mask, color0 marks the pixels cut away and color1 those that stay, so only the
    // corners outside the rounded rectangle are lost.
    bm.fill(Qt::color0);
    QPainter p(&bm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    const qreal radius = zvl_DPIScaled(2, this);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // The painter has to release the bitmap before it is used as the mask.
    p.end();
    setMask(bm);
}

// Finds the character after the first single ampersand, in upper case, or a null QChar. A double
// ampersand stands for a literal one and is skipped as a pair, so "R&&D &View" gives V. The loop
// stops one short of the end, so a trailing ampersand is ignored.
QChar zvl_keyTipMnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return QChar();
}

// The second letter of a tip that shares its first: a word start first, then
// any letter of the caption not yet used in the group.
static QChar secondLetter(const RibbonKeyTipText &tip, const QString &used)
{
    // The caption must be in upper case already, since the comparisons with used and with the tip
    // are exact. "PASTE SPECIAL" gives S, the start of its second word.
    const QString &caption = tip.caption;
    for (qsizetype i = 1; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (caption.at(i - 1) == QLatin1Char(' ') && !used.contains(c))
            return c;
    }
    // Steps over a leading ampersand and then the letter that is already the tip: "&PASTE" with
    // the tip P starts at A. With "CO&PY" and the tip P nothing is skipped and C is the first
    // candidate.
    qsizetype start = 0;
    if (start < caption.size() && caption.at(start) == QLatin1Char('&'))
        ++start;
    if (start < caption.size() && !tip.stringTip.isEmpty() && caption.at(start) == tip.stringTip.at(0))
        ++start;
    for (qsizetype i = start; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (!used.contains(c))
            return c;
    }
    // Nothing is left to choose; the caller then appends a digit.
    return QChar();
}

// Changes the records in place. Captions of derived tips come back in upper case, while tips that
// arrive with a text keep it as their start.
void zvl_deriveKeyTips(QList<RibbonKeyTipText> &tips)
{
    for (qsizetype i = tips.size() - 1; i >= 0; --i) {
        RibbonKeyTipText &tip = tips[i];
        if (!tip.stringTip.isEmpty()) {
            tip.explicitTip = true;
            continue;
        }
        if (tip.caption.isEmpty()) {
            // Marked and not erased, so the caller's list keeps its size and order. A prefix does
            // not save a tip without a caption.
            tip.removed = true;
            continue;
        }
        tip.caption = tip.caption.toUpper();
        if (!tip.prefix.isEmpty()) {
            tip.stringTip = tip.prefix;
        } else {
            const QChar mnemonic = zvl_keyTipMnemonic(tip.caption);
            tip.stringTip = mnemonic.isNull() ? QString(tip.caption.at(0)) : QString(mnemonic);
        }
    }

    // After the first pass every tip not removed has a non-empty text, which the at(0) calls below
    // rely on.
    for (qsizetype i = 0; i < tips.size(); ++i) {
        if (tips.at(i).removed)
            continue;
        const QChar first = tips.at(i).stringTip.at(0);
        QList<qsizetype> group{i};
        // Starting with the ampersand and the space keeps both from being chosen as a second
        // character.
        QString used = QStringLiteral("& ");
        for (qsizetype j = i + 1; j < tips.size(); ++j) {
            const RibbonKeyTipText &other = tips.at(j);
            if (other.removed || other.stringTip.at(0) != first)
                continue;
            group.append(j);
            if (other.stringTip.size() == 2)
                used.append(other.stringTip.at(1));
        }
        // A tip that shares its first character with no later one stays as it is.
        if (group.size() < 2)
            continue;
        int n = 1;
        for (qsizetype index : std::as_const(group)) {
            RibbonKeyTipText &member = tips[index];
            // Longer texts are left alone. This also means that later rounds over the same group
            // change nothing, since its one-character members have been extended by then.
            if (member.stringTip.size() != 1)
                continue;
            const QChar c = secondLetter(member, used);
            // PASTE and PRINT both start as P: the first takes A and becomes PA, the second takes
            // R and becomes PR. Two captions that are just "A" have no second letter and become A1
            // and A2.
            if (!c.isNull()) {
                used.append(c);
                member.stringTip.append(c);
            } else {
                member.stringTip.append(QString::number(n).at(0));
                ++n;
            }
        }
    }
}
