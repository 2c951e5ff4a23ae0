// SPDX-License-Identifier: MIT
#include "pages.h"

#include <colorbutton.h>
#include <materialwidget.h>
#include <textlinkbutton.h>
#include <tooltip.h>
#include <windowtitlebar.h>

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace
{
// A button that shows a rich tip in place of the plain one.
class TipButton : public QPushButton
{
public:
    // Keeps the parts of the tip until a hover asks for them. Nothing here goes through
    // setToolTip(), so event() alone supplies what this button shows. The wrap mode is kept per
    // button because the page sets buttons with different modes side by side.
    TipButton(const QString &text, const QString &title, const QString &body, const QIcon &icon, ToolTip::WrapMode wrap,
              QWidget *parent = nullptr)
        : QPushButton(text, parent)
        , m_title(title)
        , m_body(body)
        , m_icon(icon)
        , m_wrap(wrap)
    { }

protected:
    // Takes over the one event that asks for a tip and leaves clicks, painting and focus to
    // QPushButton.
    bool event(QEvent *event) override
    {
        // The type is checked first because it is what makes the cast below valid: Qt sends a
        // QHelpEvent for QEvent::ToolTip. Its globalPos() is in screen coordinates.
        if (event->type() == QEvent::ToolTip) {
            // The wrap mode belongs to the ToolTip class and not to one tip, so it is set again
            // before each showing. Otherwise a button could show its text in the mode of the one
            // hovered before it.
            ToolTip::setWrapMode(m_wrap);
            ToolTip::showToolTip(static_cast<QHelpEvent *>(event)->globalPos(), m_title, m_body, m_icon, this);
            // Returning true ends the handling here; passed on, the event would reach QWidget's
            // own tool tip code.
            return true;
        }
        return QPushButton::event(event);
    }

private:
    QString m_title;
    QString m_body;
    QIcon m_icon;
    ToolTip::WrapMode m_wrap;
};

// Bright stripes and discs for the material panes to blur.
class ColourfulBackground : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Paints from scratch on each call, with the gradient measured from the current size, so a
    // resize needs no stored state.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Runs from the top left corner to the bottom right one, so the colour changes along both
        // axes and a pane has a varied background wherever it stands.
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(0xE8, 0x3A, 0x5B));
        g.setColorAt(0.5, QColor(0xF5, 0xB0, 0x2E));
        g.setColorAt(1, QColor(0x2E, 0x8B, 0xF5));
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor discs[] = { QColor(0x1B, 0xB3, 0x6B), QColor(0x6A, 0x2E, 0xC8), QColor(0xFF, 0xFF, 0xFF) };
        for (int i = 0; i < 9; ++i) {
            p.setBrush(discs[i % 3]);
            p.setPen(Qt::NoPen);
            // Nine discs of radius 28 go along x in steps of 70 and cycle through three heights
            // and three colours. For i = 4 the centre is (310, 85) with the second colour. The
            // lowest centre is at y = 130, so the discs end at 158, inside the minimum height of
            // 170 that the page sets.
            p.drawEllipse(QPoint(30 + i * 70, 40 + (i % 3) * 45), 28, 28);
        }
    }
};

// Builds a pane with its caption centred in it. The pane belongs to `parent`, but placing it in a
// layout is left to the caller.
MaterialWidget *materialPane(MaterialWidget::BlendType type, const QString &caption, QWidget *parent)
{
    auto *pane = new MaterialWidget(parent);
    pane->setBlendType(type);
    auto *layout = new QVBoxLayout(pane);
    auto *label = new QLabel(caption, pane);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return pane;
}
} // namespace

// Returns a page without a parent, so the caller takes ownership. The widgets made below hang from
// the page directly or through a group box and go when it goes.
QWidget *createToolTipPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *tips = new QGroupBox(QStringLiteral("Rich tool tips (hover)"), page);
    auto *tipRow = new QHBoxLayout(tips);
    const QIcon icon = page->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const QString longText
        = QStringLiteral("Pastes the contents of the clipboard at the insertion point and replaces any selection. "
                         "The text keeps the formatting of its source unless you choose otherwise in the options.");
    tipRow->addWidget(new TipButton(QStringLiteral("Title only"), QStringLiteral("Paste (Ctrl+V)"),
                                    QStringLiteral("Paste the clipboard."), QIcon(), ToolTip::NoWrap, tips));
    tipRow->addWidget(new TipButton(QStringLiteral("Icon, label"), QStringLiteral("Paste (&P)"), longText, icon,
                                    ToolTip::NoWrap, tips));
    // Same text and icon as the button before, so the two differ in the wrap mode and can be
    // compared by hovering one after the other.
    tipRow->addWidget(new TipButton(QStringLiteral("Icon, self-painted"), QStringLiteral("Paste"), longText, icon,
                                    ToolTip::AutoWrap, tips));
    layout->addWidget(tips);

    auto *materials = new QGroupBox(QStringLiteral("Material panes"), page);
    auto *materialLayout = new QVBoxLayout(materials);
    auto *background = new ColourfulBackground(materials);
    background->setMinimumHeight(170);
    // The layout sits on the painted widget itself, which makes the panes its children and puts
    // them over the gradient and discs.
    auto *paneRow = new QHBoxLayout(background);
    paneRow->addWidget(materialPane(MaterialWidget::DisabledBlend, QStringLiteral("Disabled blend"), background));
    paneRow->addWidget(materialPane(MaterialWidget::InAppBlend, QStringLiteral("In-app blend"), background));
    auto *tinted = materialPane(MaterialWidget::InAppBlend, QStringLiteral("In-app, dark tint"), background);
    tinted->setTintColor(QColor(0x20, 0x20, 0x28));
    // Relies on materialPane() having put a QLabel inside the pane; the result is used without a
    // null check. White keeps the caption readable on the dark tint.
    tinted->findChild<QLabel *>()->setStyleSheet(QStringLiteral("color: white"));
    paneRow->addWidget(tinted);
    materialLayout->addWidget(background);
    auto *openFrameless = new QPushButton(QStringLiteral("Background blend in a frameless window..."), materials);
    // With `page` as the context object the connection ends when the page is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(openFrameless, &QPushButton::clicked, page, [page]() {
        // Qt::Window makes this a top-level window although it has a parent; the parent still
        // deletes it if the page goes first. Each click makes a new window, and WA_DeleteOnClose
        // frees it when it is closed.
        auto *window = new QWidget(page, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Background blend"));
        window->resize(360, 240);
        WindowTitleBar *titleBar = WindowTitleBar::get(window);
        titleBar->show();
        titleBar->setBackdropWindowEffect(Zarvel::Acrylic);
        auto *windowLayout = new QVBoxLayout(window);
        windowLayout->addWidget(
            materialPane(MaterialWidget::BackgroundBlend, QStringLiteral("Background blend"), window));
        window->show();
    });
    materialLayout->addWidget(openFrameless);
    layout->addWidget(materials);

    auto *buttons = new QGroupBox(QStringLiteral("Colour and link buttons"), page);
    auto *grid = new QGridLayout(buttons);
    grid->addWidget(new QLabel(QStringLiteral("Swatches:"), buttons), 0, 0);
    auto *swatches = new QHBoxLayout;
    for (const QColor &c : { QColor(0xE8, 0x3A, 0x5B), QColor(0xF5, 0xB0, 0x2E), QColor(0x2E, 0x8B, 0xF5) }) {
        auto *swatch = new ColorButton(c, buttons);
        // A plain Qt tip with the colour as hex text: the first swatch shows "#e83a5b".
        swatch->setToolTip(c.name());
        swatches->addWidget(swatch);
    }
    auto *hatched = new ColorButton(Qt::darkGreen, buttons);
    hatched->setBrush(QBrush(Qt::darkGreen, Qt::DiagCrossPattern));
    swatches->addWidget(hatched);
    swatches->addStretch();
    grid->addLayout(swatches, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pickers:"), buttons), 1, 0);
    auto *pickers = new QHBoxLayout;
    auto *picker = new ColorPickerButton(Qt::darkGray, buttons);
    picker->setBrush(QBrush(QColor(0x6A, 0x2E, 0xC8)));
    pickers->addWidget(picker);
    auto *gradientPicker = new ColorPickerButton(Qt::darkGray, buttons);
    // The gradient spans x = 0 to 80 in logical coordinates, not in proportion to the button. Past
    // 80 the default spread carries on with plain red.
    QLinearGradient gradient(0, 0, 80, 0);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::red);
    gradientPicker->setBrush(QBrush(gradient));
    pickers->addWidget(gradientPicker);
    pickers->addStretch();
    grid->addLayout(pickers, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Links:"), buttons), 2, 0);
    auto *links = new QHBoxLayout;
    auto *filter = new TextLinkButton(buttons);
    filter->setText(QStringLiteral("Filter"));
    filter->setTextColor(QColor(0x1E, 0x5A, 0xB4));
    links->addWidget(filter);
    auto *web = new TextLinkButton(buttons);
    web->setText(QStringLiteral("Open the help page"));
    web->setWebStyle(true);
    web->setTextColor(QColor(0x1E, 0x5A, 0xB4));
    links->addWidget(web);
    auto *combo = new TextLinkComboBox(buttons);
    combo->addItems({ QStringLiteral("Contains"), QStringLiteral("Begins with"), QStringLiteral("Equals") });
    combo->setUseQuotes(true);
    combo->setTextColor(QColor(0x1E, 0x5A, 0xB4));
    links->addWidget(combo);
    links->addStretch();
    grid->addLayout(links, 2, 1);
    layout->addWidget(buttons);
    // The stretch takes the spare height, which keeps the group boxes together at the top of a
    // tall page.
    layout->addStretch();
    return page;
}
