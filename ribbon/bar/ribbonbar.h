// SPDX-License-Identifier: MIT
#ifndef RIBBONBAR_H
#define RIBBONBAR_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtoolbutton.h>

// Declares the ribbon widget that host code talks to, with the state itself held by
// RibbonBarPrivate. A host adds pages, addresses them by index or pointer, and puts a series of
// changes between beginUpdate() and endUpdate(). Modes such as minimized, simplified or frame
// theme pair a getter and a setter behind a Qt property, and some name a signal that reports
// changes. Slots connected to the bar's signals run in the middle of its work and may even delete
// the window, so internal code checks a guarded pointer after calls that can reach them.
QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QMenu;
QT_END_NAMESPACE

class RibbonBarPrivate;
class RibbonCustomizeDialog;
class RibbonCustomizeManager;
class RibbonPage;
class RibbonProgressBar;
class RibbonQuickAccessBar;
class RibbonSearchBar;
class RibbonSystemButton;

// The ribbon: a menu bar that a main window installs as its menu widget. It
// owns a tab row with one tab per page, the pages, the quick access bar, the
// optional system button and the title strip, and lays them out once per
// update bracket.
class ZARVEL_RIBBON_EXPORT RibbonBar : public QMenuBar
{
    Q_OBJECT
    Q_PROPERTY(BarPosition quickAccessBarPosition READ quickAccessBarPosition WRITE setQuickAccessBarPosition)
    Q_PROPERTY(SearchBarAppearance searchBarAppearance READ searchBarAppearance WRITE setSearchBarAppearance)
    Q_PROPERTY(QPixmap titleBackground READ titleBackground WRITE setTitleBackground)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizationChanged)
    Q_PROPERTY(bool frameThemeEnabled READ isFrameThemeEnabled WRITE setFrameThemeEnabled NOTIFY frameThemeChanged)
    Q_PROPERTY(bool setAcrylicEnabled READ isAcrylicEnabled WRITE setAcrylicEnabled)
    Q_PROPERTY(bool contextualTabsVisible READ isContextualTabsVisible WRITE setContextualTabsVisible)
    Q_PROPERTY(bool titleGroupsVisible READ isTitleGroupsVisible WRITE setTitleGroupsVisible)
    Q_PROPERTY(bool backstageVisible READ isBackstageVisible)
    Q_PROPERTY(bool simplifiedMode READ simplifiedMode WRITE setSimplifiedMode NOTIFY simplifiedModeChanged)
    Q_PROPERTY(bool movableTabs READ isMovableTabs WRITE setMovableTabs)
    Q_PROPERTY(Qt::TextElideMode tabsElideMode READ tabsElideMode WRITE setTabsElideMode)
public:
    // The values start at 1, so a zero-initialised integer matches neither position. Q_ENUM puts
    // the names into the meta-object, which lets the property be set by name as well as by number.
    enum BarPosition
    {
        TopPosition = 1,
        BottomPosition = 2
    };
    Q_ENUM(BarPosition)

    enum SearchBarAppearance
    {
        SearchBarCentral = 1,
        SearchBarCompact = 2,
        SearchBarHidden = 3
    };
    Q_ENUM(SearchBarAppearance)

    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    // Pages.
    RibbonPage *addPage(const QString &text);
    RibbonPage *insertPage(int index, const QString &text);
    void addPage(RibbonPage *page);
    void insertPage(int index, RibbonPage *page);
    void movePage(int index, int newIndex);
    void movePage(RibbonPage *page, int newIndex);
    void removePage(int index);
    void removePage(RibbonPage *page);
    void detachPage(int index);
    void detachPage(RibbonPage *page);
    void clearPages();
    RibbonPage *page(int index) const;
    int pageCount() const;
    // Returned by value, so a caller can walk the list while adding or removing pages. The
    // pointers in it still dangle once a page is deleted.
    QList<RibbonPage *> pages() const;
    int pageIndex(RibbonPage *page) const;
    // Can be null, so test the result before use, as the key tip code does when it builds the page
    // level.
    RibbonPage *currentPage() const;
    int currentPageIndex() const;

    // Minimised state.
    bool isMinimized() const;
    bool isMaximized() const;
    void setMinimizedFlag(bool flag);
    void minimize();
    void maximize();
    void setMinimized(bool flag);
    void setMaximized(bool flag);
    bool isMinimizationEnabled() const;
    void setMinimizationEnabled(bool enabled);

    // Simplified mode.
    bool simplifiedMode() const;
    void setSimplifiedMode(bool flag);
    QAction *simplifiedAction() const;
    bool simplifiedModeEnabled() const;
    void setSimplifiedModeEnabled(bool enabled);
    Qt::LayoutDirection expandDirection() const;
    void setExpandDirection(Qt::LayoutDirection direction);

    // Title bar modes.
    bool isFrameThemeEnabled() const;
    bool isAcrylicEnabled() const;
    bool isContextualTabsVisible() const;
    bool isTitleGroupsVisible() const;

    // Logo, background, quick access bar, search bar, tabs.
    void setLogoPixmap(const QPixmap &pixmap, Qt::AlignmentFlag alignment);
    QPixmap logoPixmap() const;
    void setTitleBackground(const QPixmap &pixmap);
    // Returns a reference, unlike logoPixmap(). Take a copy if the pixmap must outlive the bar or
    // a later setTitleBackground(); QPixmap is implicitly shared, so that is cheap.
    const QPixmap &titleBackground() const;
    RibbonQuickAccessBar *quickAccessBar() const;
    RibbonProgressBar *progressBar() const;
    BarPosition quickAccessBarPosition() const;
    void setQuickAccessBarPosition(BarPosition position);
    RibbonSearchBar *searchBar() const;
    void setSearchBarAppearance(SearchBarAppearance appearance);
    SearchBarAppearance searchBarAppearance() const;
    void setMovableTabs(bool movable);
    bool isMovableTabs() const;
    void setTabsElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode tabsElideMode() const;

    // Buttons, menus and actions in the tab row and title bar.
    QAction *addTitleButton(const QIcon &icon, const QString &help);
    void removeTitleButton(QAction *action);
    // Declaring addMenu() and addAction() here hides the inherited overloads of the same names.
    // Calling one of those on a RibbonBar needs a qualified name or a base class pointer, and then
    // bypasses these versions.
    QMenu *addMenu(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style);
    QAction *addSystemButton(const QString &text);
    QAction *addSystemButton(const QIcon &icon, const QString &text);
    RibbonSystemButton *systemButton() const;
    // Backs a property without setter or notify signal, so code that watches the property has to
    // ask again to see a change.
    bool isBackstageVisible() const;

    // Key tips.
    bool isKeyTipsShowing() const;
    bool keyTipsEnabled() const;
    void setKeyTipsEnable(bool enable);
    bool isKeyTipsComplement() const;
    // With complement off, a tab or menu text without a mnemonic gets no key tip; with it on, such
    // texts are passed on and a tip is derived from them.
    void setKeyTipsComplement(bool complement);
    // An explicit tip on an action wins over the action's text and is used even when complement is
    // off.
    void setKeyTip(QAction *action, const QString &keyTip);

    // Update bracket and layout.
    void beginUpdate();
    void endUpdate();
    void updateLayout();
    int rowItemHeight() const;
    int rowItemCount() const;

    QSize sizeHint() const override;
    // A layout that holds a menu bar asks for this height first and falls back on sizeHint() when
    // the answer is -1, so the two have to agree.
    int heightForWidth(int width) const override;
    void paintContent(QPainter *painter);
    void setVisible(bool visible) override;

    // Defined with the customize classes; created on first use.
    RibbonCustomizeManager *customizeManager();
    RibbonCustomizeDialog *customizeDialog();

    static QString tr_compatible(const char *s, const char *c = nullptr);
    static bool loadTranslation(const QString &country = QString());

Q_SIGNALS:
    void simplifiedModeChanged(bool enabled);
    void minimizationChanged(bool minimized);
    // The flag is a non-const reference through which a slot can answer the emitter. That works
    // with direct connections; Qt cannot queue such an argument.
    void pageAboutToBeChanged(RibbonPage *page, bool &changed);
    void currentPageIndexChanged(int index);
    void currentPageChanged(RibbonPage *page);
    // Sent as the last step of a switch: true once the first level is built and the bar has been
    // given the focus, false after the tips are gone.
    void keyTipsShowed(bool showed);
    void showRibbonContextMenu(QMenu *menu, QContextMenuEvent *event);
    void frameThemeChanged(bool enabled);

public Q_SLOTS:
    // Host slots reached from here may delete the bar. A caller that goes on using it should hold
    // a QPointer and test it afterwards.
    void setCurrentPageIndex(int index);
    void showCustomizeDialog();
    // The default arguments here and below make moc register a parameterless form too, so a
    // string-based connection from a signal without arguments can switch the mode on.
    void setFrameThemeEnabled(bool enabled = true);
    void setAcrylicEnabled(bool enabled = true);
    void setContextualTabsVisible(bool visible = true);
    void setTitleGroupsVisible(bool visible = true);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonBar)
    Q_DISABLE_COPY_MOVE(RibbonBar)
};

#endif // RIBBONBAR_H
