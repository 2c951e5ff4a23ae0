// SPDX-License-Identifier: MIT
#ifndef CUSTOMCOMBOBOX_H
#define CUSTOMCOMBOBOX_H

#include <ZarvelGrid/editorpopup.h>

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

#include <memory>

class CustomComboBoxPrivate;
class CustomComboBoxPopupPrivate;
class TextComboBoxPrivate;
class QStyleOptionComboBox;
class QTextEdit;

// Looks like an editable combo box but opens an editor popup holding a
// larger editing widget. Owners listen to dataChanged() alone: it is
// emitted when the popup hides with the modified flag set, so OK, Close
// and a click outside commit; only Cancel puts the saved state back.
class ZARVEL_GRID_EXPORT CustomComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit CustomComboBox(QWidget *parent);
    ~CustomComboBox() override;

    QIcon icon() const;
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // A mask of EditorPopup::Buttons, applied when the popup is shown.
    int popupButtons() const;
    void setPopupButtons(int buttons);
    bool isModified() const;
    // Clearing also makes the editor widget's state the one Cancel restores.
    void setModified(bool modified);

    EditorPopup *popup() const;
    bool isPopupVisible() const;

    virtual void showPopup();
    virtual void hidePopup() = 0;
    virtual QWidget *editorWidget() const = 0;
    QSize sizeHint() const override;

Q_SIGNALS:
    void dataChanged();

protected:
    virtual void undoModified() = 0;
    virtual void createPopup() = 0;
    virtual void saveDefaultState();
    virtual void initStyleOption(QStyleOptionComboBox *option) const;

    // Takes the popup the subclass made in createPopup(); owned from then on.
    void setPopup(EditorPopup *popup);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QStyle::SubControl newHoverControl(const QPoint &pos);
    bool updateHoverControl(const QPoint &pos);
    void updateArrow(QStyle::StateFlag state);
    void updatePopupButtons();

private:
    friend class CustomComboBoxPopup;
    ZVL_DECLARE_PRIVATE(CustomComboBox)
};

class ZARVEL_GRID_EXPORT CustomComboBoxPopup : public EditorPopup
{
public:
    CustomComboBoxPopup(CustomComboBox *comboBox, bool okVisible, bool cancelVisible, bool crossVisible);
    ~CustomComboBoxPopup() override;

    CustomComboBox *comboBox() const;
    void cancelClick() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    friend class CustomComboBox;
    ZVL_DECLARE_PRIVATE(CustomComboBoxPopup)
};

// Plain or rich text edited in a QTextEdit inside the popup.
class ZARVEL_GRID_EXPORT TextComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TextComboBox(QWidget *parent = nullptr);
    ~TextComboBox() override;

    QTextEdit *textEdit() const;
    QWidget *editorWidget() const override;
    bool isHTML() const;
    void setHTML(bool html);
    QString text() const;
    // Loads the text as the new saved state; not a modification.
    void setText(const QString &text);

    void showPopup() override;
    void hidePopup() override;

protected:
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

private Q_SLOTS:
    void textChanged();

private:
    ZVL_DECLARE_PRIVATE(TextComboBox)
};

class ZARVEL_GRID_EXPORT TextComboBoxPopup : public CustomComboBoxPopup
{
public:
    explicit TextComboBoxPopup(TextComboBox *comboBox);
};

#endif // CUSTOMCOMBOBOX_H
