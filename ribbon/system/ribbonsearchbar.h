// SPDX-License-Identifier: MIT
#ifndef RIBBONSEARCHBAR_H
#define RIBBONSEARCHBAR_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qlineedit.h>

class RibbonBar;
class RibbonSearchBarPrivate;

// The ribbon's search box: typed letters list the window's commands whose
// text or tool tip holds them, plus an entry asking the host for help.
class ZARVEL_RIBBON_EXPORT RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
public:
    explicit RibbonSearchBar(RibbonBar *ribbonBar);
    ~RibbonSearchBar() override;

    // Compact: only the magnifier until the box gets the focus.
    void setCompact(bool compact);
    bool isCompact() const;
    QIcon icon() const;

    bool isHelpEnabled() const;
    void setHelpEnabled(bool enabled);
    // -1: no limit.
    int maxSearchItemCount() const;
    void setMaxSearchItemCount(int count);

    QList<QAction *> suggestedActions() const;
    void addSuggestedAction(QAction *action);
    void removeSuggestedAction(QAction *action);

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void showHelp(const QString &help);

public Q_SLOTS:
    void showPopup(const QString &text);
    void closePopup();

protected Q_SLOTS:
    void animationFinished();
    void animationValueChanged(const QVariant &value);
    void helpClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class RibbonSearchBarPopup;
    ZVL_DECLARE_PRIVATE(RibbonSearchBar)
    Q_DISABLE_COPY_MOVE(RibbonSearchBar)
};

#endif // RIBBONSEARCHBAR_H
