// SPDX-License-Identifier: MIT
#ifndef TEXTLINKBUTTON_H
#define TEXTLINKBUTTON_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qcombobox.h>

class TextLinkButtonPrivate;
class TextLinkComboBoxPrivate;

// A button drawn as a text link: bold in square brackets, or underlined in
// web style.
class ZARVEL_BASE_EXPORT TextLinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TextLinkButton(QWidget *parent = nullptr);
    ~TextLinkButton() override;

    void setTextColor(const QColor &color);
    bool isWebStyle() const;
    void setWebStyle(bool webStyle);
    QString paintText() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(TextLinkButton)
    ZVL_DECLARE_PRIVATE(TextLinkButton)
};

// A combo box drawn as its current text only, underlined in quotes when asked.
class ZARVEL_BASE_EXPORT TextLinkComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TextLinkComboBox(QWidget *parent = nullptr);
    ~TextLinkComboBox() override;

    void setTextColor(const QColor &color);
    bool useQuotes() const;
    void setUseQuotes(bool use);
    QString paintText() const;
    QSize sizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(TextLinkComboBox)
    ZVL_DECLARE_PRIVATE(TextLinkComboBox)
};

#endif // TEXTLINKBUTTON_H
