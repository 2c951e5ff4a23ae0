// SPDX-License-Identifier: MIT
#include "customcombobox.h"
#include "grideditorbutton.h"

#include <gridcellpaint.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qevent.h>
#include <QtGui/qregion.h>
#include <QtWidgets/qapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtextedit.h>

namespace
{
// How long a popup takes to unroll when menus are animated.
constexpr int ZvlPopupRollOutDuration = 150;
} // namespace

// State behind the box. The popup pointer stays null until a subclass builds one in createPopup(),
// so code that uses it tests for null first.
class CustomComboBoxPrivate
{
    Q_DECLARE_PUBLIC(CustomComboBox)
public:
    CustomComboBox *q_ptr = nullptr;
    QIcon icon;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    QStyle::StateFlag arrowState = QStyle::State_None;
    QStyle::SubControl hoverControl = QStyle::SC_None;
    // Area of hoverControl at the last hit test, kept so that the area the pointer has left can
    // still be repainted.
    QRect hoverRect;
    CustomComboBoxPopup *popup = nullptr;
    // Unrolls the shown popup downwards by growing its mask; a child of the
    // popup, so it goes with it.
    QPointer<QVariantAnimation> rollOutAnimation;
    // Wins over the visibility flags given to the popup's constructor, because
    // updatePopupButtons() applies this mask before each show.
    int popupButtons = EditorPopup::OkButton | EditorPopup::CancelButton | EditorPopup::CrossButton;
    bool modified = false;

    // A roll-out cut short (the popup closed and opened again) leaves the
    // popup whole.
    void stopRollOut()
    {
        // The animation deletes itself when it stops, and the QPointer then turns null, so a
        // finished run is not touched here.
        if (rollOutAnimation != nullptr)
            rollOutAnimation->stop();
        // Stopping an animation before its end does not emit finished(), so the mask it left has
        // to be cleared by hand.
        if (popup != nullptr)
            popup->clearMask();
    }

    // Runs after the popup has its final geometry and before it is shown: the end value is read
    // from height() once, here. For a popup 201 pixels high, the linear run from 1 to 201 has
    // uncovered 101 rows after 75 of the 150 ms.
    void rollOut()
    {
        stopRollOut();
        auto *animation = new QVariantAnimation(popup);
        rollOutAnimation = animation;
        animation->setDuration(ZvlPopupRollOutDuration);
        animation->setStartValue(1);
        animation->setEndValue(popup->height());
        CustomComboBoxPopup *target = popup;
        // The popup is the context object, so the connection ends with it and the captured pointer
        // is not used after its deletion. The width is read at each step, so a popup resized while
        // unrolling is not clipped at its old width.
        QObject::connect(animation, &QVariantAnimation::valueChanged, target, [target](const QVariant &height) {
            target->setMask(QRegion(0, 0, target->width(), height.toInt()));
        });
        QObject::connect(animation, &QVariantAnimation::finished, target, [target] { target->clearMask(); });
        // Set before the popup is shown; otherwise the whole popup could flash up before the first
        // animation step.
        target->setMask(QRegion(0, 0, target->width(), 1));
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
};

class CustomComboBoxPopupPrivate
{
public:
    // Cleared by the combo box before it deletes the popup, so that the
    // popup's last hide does not call into a half-destroyed owner.
    CustomComboBox *comboBox = nullptr;
};

CustomComboBox::CustomComboBox(QWidget *parent)
    : QWidget(parent)
    , zvl_d_CustomComboBox(new CustomComboBoxPrivate)
{
    Q_D(CustomComboBox);
    d->q_ptr = this;
    // WA_Hover makes Qt deliver the hover events that event() turns into sub-control tracking.
    // Strong focus lets both Tab and a click bring the keyboard here, which keyPressEvent() needs
    // to open the popup.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
}

CustomComboBox::~CustomComboBox()
{
    Q_D(CustomComboBox);
    // By now the subclass part of the box is gone and hidePopup() is pure virtual here, so a hide
    // that still found the box would call a function without a body. Deleting the popup here also
    // keeps the QWidget destructor from meeting it as a child.
    if (d->popup != nullptr) {
        d->popup->d_func()->comboBox = nullptr;
        delete d->popup;
        d->popup = nullptr;
    }
}

QIcon CustomComboBox::icon() const
{
    Q_D(const CustomComboBox);
    return d->icon;
}

void CustomComboBox::setIcon(const QIcon &icon)
{
    Q_D(CustomComboBox);
    d->icon = icon;
}

Qt::Alignment CustomComboBox::iconAlignment() const
{
    Q_D(const CustomComboBox);
    return d->iconAlignment;
}

void CustomComboBox::setIconAlignment(Qt::Alignment alignment)
{
    Q_D(CustomComboBox);
    d->iconAlignment = alignment;
}

Qt::Alignment CustomComboBox::alignment() const
{
    Q_D(const CustomComboBox);
    return d->alignment;
}

void CustomComboBox::setAlignment(Qt::Alignment alignment)
{
    Q_D(CustomComboBox);
    d->alignment = alignment;
}

int CustomComboBox::popupButtons() const
{
    Q_D(const CustomComboBox);
    return d->popupButtons;
}

void CustomComboBox::setPopupButtons(int buttons)
{
    Q_D(CustomComboBox);
    d->popupButtons = buttons;
}

bool CustomComboBox::isModified() const
{
    Q_D(const CustomComboBox);
    return d->modified;
}

// Clearing the flag takes a new snapshot through the virtual saveDefaultState(), while setting it
// leaves the old snapshot alone, so Cancel can still go back past many edits.
void CustomComboBox::setModified(bool modified)
{
    Q_D(CustomComboBox);
    d->modified = modified;
    if (!modified)
        saveDefaultState();
    // Lets the OK button follow the flag at once, even while the popup is open.
    updatePopupButtons();
    update();
}

EditorPopup *CustomComboBox::popup() const
{
    Q_D(const CustomComboBox);
    return d->popup;
}

bool CustomComboBox::isPopupVisible() const
{
    Q_D(const CustomComboBox);
    return d->popup != nullptr && d->popup->isVisible();
}

// A popup of another type fails the cast and is stored as null, after which showPopup() does
// nothing. The popup has to be built for this very box, since it reports its hiding to the box it
// was given.
void CustomComboBox::setPopup(EditorPopup *popup)
{
    Q_D(CustomComboBox);
    auto *own = dynamic_cast<CustomComboBoxPopup *>(popup);
    Q_ASSERT(own == nullptr || own->comboBox() == this);
    d->popup = own;
}

void CustomComboBox::saveDefaultState() { }

// Each button shows when its bit is in the mask: OkButton | CancelButton hides the cross. OK is
// enabled only while there is a modification to commit.
void CustomComboBox::updatePopupButtons()
{
    Q_D(CustomComboBox);
    if (d->popup == nullptr)
        return;
    d->popup->okButton()->setVisible(d->popupButtons & EditorPopup::OkButton);
    d->popup->cancelButton()->setVisible(d->popupButtons & EditorPopup::CancelButton);
    d->popup->crossButton()->setVisible(d->popupButtons & EditorPopup::CrossButton);
    d->popup->okButton()->setEnabled(d->modified);
}

// Builds the popup on demand, sizes it, places it under the box and shows it. The order matters:
// the buttons settle before the size hint is read, and the geometry is set before the roll-out
// reads the height.
void CustomComboBox::showPopup()
{
    Q_D(CustomComboBox);
    createPopup();
    if (d->popup == nullptr)
        return;
    const int minimumWidth = d->popup->minimumSize().width();
    // Makes the popup's layout drop a cached size, so that the hint read below reflects the
    // present content.
    if (QWidget *central = d->popup->centralWidget())
        central->updateGeometry();
    updatePopupButtons();

    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QRect screen = zvl_screenGeometry(origin, this);
    const int popupHeight = d->popup->sizeHint().height();
    // QRect edges are inclusive, hence the -1 terms. A box at y 500, 24 high, with a hint of 200
    // gives top 524 and bottom 723; a screen ending at 599 cuts that to 76 rows. Right to left, a
    // box at x 100, 80 wide, with a popup 150 wide puts the right edge at 179 and the left at 30.
    QRect geometry;
    geometry.setLeft(origin.x());
    geometry.setTop(origin.y() + height());
    geometry.setWidth(qMax(width(), minimumWidth));
    // A popup wider than the box grows away from the box's leading edge.
    if (layoutDirection() == Qt::RightToLeft)
        geometry.moveRight(origin.x() + width() - 1);
    // Only the height is cut to the screen; the popup stays under the box.
    geometry.setBottom(qMin(screen.bottom(), geometry.top() + popupHeight - 1));
    d->popup->setGeometry(geometry);
    if (QApplication::isEffectEnabled(Qt::UI_FadeMenu))
        d->rollOut();
    else
        d->stopRollOut();
    d->popup->show();
}

// The one description of the box that painting, hit testing and sizing share, so an override
// changes all three together. Here currentText is left empty; a null option is ignored.
void CustomComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    Q_D(const CustomComboBox);
    if (option == nullptr)
        return;
    option->initFrom(this);
    option->editable = true;
    option->subControls = QStyle::SC_All;
    // A pressed arrow wins over hovering: it stays the active part wherever the pointer is.
    if (d->arrowState == QStyle::State_Sunken) {
        option->state |= QStyle::State_Sunken;
        option->activeSubControls = QStyle::SC_ComboBoxArrow;
    } else {
        option->activeSubControls = d->hoverControl;
    }
    const int s = style()->pixelMetric(QStyle::PM_SmallIconSize, option, this);
    option->iconSize = QSize(s, s);
    option->currentIcon = d->icon;
}

// Measures the content and lets the style add frame and arrow. Text of 40 by 12 gives 40 by 16, as
// at least 14 rows plus 2 are kept; a 16 pixel icon makes it 60 by 18.
QSize CustomComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int s = style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this);
    const QRect text = fontMetrics().boundingRect(option.currentText);
    int w = text.width();
    int h = qMax(text.height(), 14) + 2;
    if (!option.currentIcon.isNull()) {
        w += s + 4;
        h = qMax(h, s + 2);
    }
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(w, h), this);
}

// Stores the part under pos and its rectangle together, so the two stay in step; with no part hit
// the rectangle is empty. The previous values are lost, so callers that need them copy them first.
QStyle::SubControl CustomComboBox::newHoverControl(const QPoint &pos)
{
    Q_D(CustomComboBox);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    d->hoverControl = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
    d->hoverRect = d->hoverControl != QStyle::SC_None
                       ? style()->subControlRect(QStyle::CC_ComboBox, &option, d->hoverControl, this)
                       : QRect();
    return d->hoverControl;
}

// Returns true when the hovered part changed or when hover tracking is off, and false when the
// pointer stayed within one part.
bool CustomComboBox::updateHoverControl(const QPoint &pos)
{
    Q_D(CustomComboBox);
    const QRect lastRect = d->hoverRect;
    const QStyle::SubControl lastControl = d->hoverControl;
    const bool doesHover = testAttribute(Qt::WA_Hover);
    // The hit test stands left of && so that the stored state is refreshed even with hover off.
    // Both rectangles are repainted: one loses its highlight, the other gains it.
    if (lastControl != newHoverControl(pos) && doesHover) {
        update(lastRect);
        update(d->hoverRect);
        return true;
    }
    return !doesHover;
}

// Repaints the arrow alone, and nothing if the state is unchanged.
void CustomComboBox::updateArrow(QStyle::StateFlag state)
{
    Q_D(CustomComboBox);
    if (d->arrowState == state)
        return;
    d->arrowState = state;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    update(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this));
}

bool CustomComboBox::event(QEvent *event)
{
    switch (event->type()) {
    // These three types arrive as QHoverEvent, which makes the cast valid. Leaving is handled too,
    // so the last highlight does not stay behind.
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        updateHoverControl(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CustomComboBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QStyle::SubControl control =
            style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
        // Only the arrow opens the popup; a press elsewhere goes on to QWidget. The arrow is sunk
        // first, so it already counts as pressed when the popup appears.
        if (control == QStyle::SC_ComboBoxArrow) {
            updateArrow(QStyle::State_Sunken);
            showPopup();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CustomComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    updateArrow(QStyle::State_None);
}

// Space and F4 open the popup only without modifiers, Down only with Alt held. These keys are
// accepted even when they open nothing, so they do not reach the parent; other keys are ignored
// and do.
void CustomComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_F4:
        if (event->modifiers() == Qt::NoModifier)
            showPopup();
        event->accept();
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier)
            showPopup();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

void CustomComboBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(CustomComboBox);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    // The style draws only the frame and the arrow here. The content goes into the edit field,
    // narrowed by one pixel on each side: a field 100 wide leaves 98.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                            .adjusted(1, 0, -1, 0);
    // The field is mirrored by the style; the icon and text follow it.
    zvl_paint_icon_and_text(painter, layoutDirection(), option.palette, field, option.currentIcon, option.iconSize,
                            option.state.testFlag(QStyle::State_Enabled), d->iconAlignment, option.currentText,
                            d->alignment, Qt::ElideRight, 5, nullptr, QString(), Qt::CaseInsensitive);
}

// Spontaneous hides come from the window system, for instance when the window is minimised, and
// leave the popup alone.
void CustomComboBox::hideEvent(QHideEvent *event)
{
    Q_D(CustomComboBox);
    // A popup left open under a box that has gone away would point at
    // nothing; closing it commits as any outside click does.
    if (d->popup != nullptr && d->popup->isVisible() && !event->spontaneous())
        d->popup->hide();
    QWidget::hideEvent(event);
}

CustomComboBoxPopup::CustomComboBoxPopup(CustomComboBox *comboBox, bool okVisible, bool cancelVisible,
                                         bool crossVisible)
    : EditorPopup(comboBox, okVisible, cancelVisible, crossVisible)
    , zvl_d_CustomComboBoxPopup(new CustomComboBoxPopupPrivate)
{
    Q_D(CustomComboBoxPopup);
    d->comboBox = comboBox;
}

CustomComboBoxPopup::~CustomComboBoxPopup() = default;

CustomComboBox *CustomComboBoxPopup::comboBox() const
{
    Q_D(const CustomComboBoxPopup);
    return d->comboBox;
}

// The single point where closing turns into a commit: whichever way the popup was hidden, the box
// is told afterwards and decides in hidePopup() whether to report a change.
void CustomComboBoxPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (CustomComboBox *box = comboBox())
        box->hidePopup();
}

void CustomComboBoxPopup::cancelClick()
{
    if (CustomComboBox *box = comboBox()) {
        // The order matters: putting the old text back can itself mark the box modified, so the
        // flag is cleared afterwards. Only then does the base class close the popup, and
        // hidePopup() finds nothing to commit.
        box->undoModified();
        box->setModified(false);
    }
    EditorPopup::cancelClick();
}

class TextComboBoxPrivate
{
public:
    QTextEdit *textEdit = nullptr;
    bool html = false;
    // Held in the format text() had when it was saved, HTML or plain, and read back according to
    // the html flag at undo time.
    QString savedText;
};

TextComboBox::TextComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , zvl_d_TextComboBox(new TextComboBoxPrivate)
{
    Q_D(TextComboBox);
    // A hidden child until the popup takes it, so that a box whose popup
    // was never opened does not leak it.
    d->textEdit = new QTextEdit(this);
    // Hidden explicitly, so that showing the box does not show the editor on top of it.
    d->textEdit->hide();
    connect(d->textEdit, &QTextEdit::textChanged, this, &TextComboBox::textChanged);
}

TextComboBox::~TextComboBox()
{
    Q_D(TextComboBox);
    // The editor is destroyed later, by the base class destructors. Without this, a late
    // textChanged signal could reach a box whose TextComboBox part no longer exists.
    disconnect(d->textEdit, nullptr, this, nullptr);
}

QTextEdit *TextComboBox::textEdit() const
{
    Q_D(const TextComboBox);
    return d->textEdit;
}

QWidget *TextComboBox::editorWidget() const
{
    return textEdit();
}

bool TextComboBox::isHTML() const
{
    Q_D(const TextComboBox);
    return d->html;
}

// Only switches how text is read and written; the present content and the saved text are not
// converted. Choose the mode before calling setText().
void TextComboBox::setHTML(bool html)
{
    Q_D(TextComboBox);
    d->html = html;
}

QString TextComboBox::text() const
{
    Q_D(const TextComboBox);
    return d->html ? d->textEdit->toHtml() : d->textEdit->toPlainText();
}

void TextComboBox::setText(const QString &text)
{
    Q_D(TextComboBox);
    if (d->html)
        d->textEdit->setHtml(text);
    else
        d->textEdit->setPlainText(text);
    // Loading the text emits textChanged, which sets the flag, so it is cleared last. That also
    // saves the new text as the state to restore.
    setModified(false);
}

void TextComboBox::saveDefaultState()
{
    Q_D(TextComboBox);
    d->savedText = text();
}

// Leaves the flag to the caller, since replacing the text may set it again through textChanged().
void TextComboBox::undoModified()
{
    Q_D(TextComboBox);
    if (d->html)
        d->textEdit->setHtml(d->savedText);
    else
        d->textEdit->setPlainText(d->savedText);
}

// Does not hide anything: the popup calls it once it is already hidden. The flag is not reset
// here; setText() or setModified(false) does that.
void TextComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void TextComboBox::textChanged()
{
    setModified(true);
}

// Builds the popup once; later calls return early and keep it, together with the editor's undo
// history and cursor.
void TextComboBox::createPopup()
{
    Q_D(TextComboBox);
    if (popup() != nullptr)
        return;
    auto *popup = new TextComboBoxPopup(this);
    setPopup(popup);
    popup->setCentralWidget(d->textEdit);
    // The editor was hidden explicitly in the constructor, so it would stay hidden inside the
    // shown popup without this.
    d->textEdit->show();
    // Also the lower bound showPopup() uses for the width: a box 80 wide still gets a popup of
    // 150.
    popup->setMinimumWidth(150);
    popup->setMinimumHeight(100);
    popup->setGeometry(0, 0, 290, 170);
}

void TextComboBox::showPopup()
{
    Q_D(TextComboBox);
    CustomComboBox::showPopup();
    if (popup() == nullptr)
        return;
    // This is the document's own flag, separate from isModified(), which stays as it was. Focus
    // moves after the popup is shown, so typing goes straight into the editor.
    d->textEdit->document()->setModified(false);
    d->textEdit->setFocus(Qt::OtherFocusReason);
}

TextComboBoxPopup::TextComboBoxPopup(TextComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{ }
