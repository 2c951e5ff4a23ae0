// SPDX-License-Identifier: MIT
#ifndef GRIDBASE_H
#define GRIDBASE_H

#include <ZarvelGrid/gridhitinfo.h>

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelBase/abstractscrollarea.h>

#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qpixmap.h>

#include <memory>

class GridBasePrivate;
class GridViewBase;
class IXmlStreamReader;
class IXmlStreamWriter;
QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE
class GridThemeManager;
class GridModelController;
class GridStyleSheetInfo;
class GridViewInterface;

// The widget of every grid: a scroll area whose viewport paints the one view
// the grid shows, its root view.
class ZARVEL_GRID_EXPORT GridBase : public AbstractScrollArea
{
    Q_OBJECT
    // The property's type, complete for moc's output only: the view's header
    // needs this one first for the grid's save options.
    Q_MOC_INCLUDE(<ZarvelGrid/gridviewbase.h>)
    Q_PROPERTY(GridViewBase *rootView READ rootView)
    // What the grid's style sheet sets with qproperty- rules; a setter only
    // stores, readers pick the value up the next time they ask.
    Q_PROPERTY(QColor fixedSeparatorColor READ getFixedSeparatorColor WRITE setFixedSeparatorColor)
    Q_PROPERTY(int fixedSeparatorWidth READ getFixedSeparatorWidth WRITE setFixedSeparatorWidth)
    Q_PROPERTY(int fixedSeparatorStyle READ getFixedSeparatorStyle WRITE setFixedSeparatorStyle)
    Q_PROPERTY(QColor viewBackgroundColor READ getViewBackgroundColor WRITE setViewBackgroundColor)
    Q_PROPERTY(int headerHeight READ getHeaderHeight WRITE setHeaderHeight)
    Q_PROPERTY(QColor headerColor READ getHeaderColor WRITE setHeaderColor)
    Q_PROPERTY(QBrush headerBrush READ getHeaderBrush WRITE setHeaderBrush)
    Q_PROPERTY(QColor headerTextColor READ getHeaderTextColor WRITE setHeaderTextColor)
    Q_PROPERTY(QFont headerTextFont READ getHeaderTextFont WRITE setHeaderTextFont)
    Q_PROPERTY(int headerTextFontSize READ getHeaderTextFontSize WRITE setHeaderTextFontSize)
    Q_PROPERTY(QString headerTextFontFamily READ getHeaderTextFontFamily WRITE setHeaderTextFontFamily)
    Q_PROPERTY(QColor headerBorderColor READ getHeaderBorderColor WRITE setHeaderBorderColor)
    Q_PROPERTY(int headerBorderSize READ getHeaderBorderSize WRITE setHeaderBorderSize)
    Q_PROPERTY(int headerBorderStyle READ getHeaderBorderStyle WRITE setHeaderBorderStyle)
    Q_PROPERTY(int summaryItemHeight READ getSummaryItemHeight WRITE setSummaryItemHeight)
    Q_PROPERTY(QColor summaryItemTextColor READ getSummaryItemTextColor WRITE setSummaryItemTextColor)
    Q_PROPERTY(QColor summaryItemBackgroundColor READ getSummaryItemBackgroundColor WRITE setSummaryItemBackgroundColor)
    Q_PROPERTY(QColor summaryItemBorderColor READ getSummaryItemBorderColor WRITE setSummaryItemBorderColor)
    Q_PROPERTY(int summaryItemBorderSize READ getSummaryItemBorderSize WRITE setSummaryItemBorderSize)
    Q_PROPERTY(int summaryItemBorderStyle READ getSummaryItemBorderStyle WRITE setSummaryItemBorderStyle)
    Q_PROPERTY(int summaryGroupItemHeight READ getSummaryGroupItemHeight WRITE setSummaryGroupItemHeight)
    Q_PROPERTY(QColor summaryGroupItemTextColor READ getSummaryGroupItemTextColor WRITE setSummaryGroupItemTextColor)
    Q_PROPERTY(QColor summaryGroupItemBackgroundColor READ getSummaryGroupItemBackgroundColor WRITE setSummaryGroupItemBackgroundColor)
    Q_PROPERTY(QColor summaryGroupItemBorderColor READ getSummaryGroupItemBorderColor WRITE setSummaryGroupItemBorderColor)
    Q_PROPERTY(int summaryGroupItemBorderSize READ getSummaryGroupItemBorderSize WRITE setSummaryGroupItemBorderSize)
    Q_PROPERTY(int summaryGroupItemBorderStyle READ getSummaryGroupItemBorderStyle WRITE setSummaryGroupItemBorderStyle)
    Q_PROPERTY(QColor groupColorLevel0 READ getGroupColorLevel0 WRITE setGroupColorLevel0)
    Q_PROPERTY(QColor groupColorLevel1 READ getGroupColorLevel1 WRITE setGroupColorLevel1)
    Q_PROPERTY(QColor groupColorLevel2 READ getGroupColorLevel2 WRITE setGroupColorLevel2)
    Q_PROPERTY(QColor groupColorLevel3 READ getGroupColorLevel3 WRITE setGroupColorLevel3)
    Q_PROPERTY(QColor groupColorLevel4 READ getGroupColorLevel4 WRITE setGroupColorLevel4)
    Q_PROPERTY(QColor groupColorLevel5 READ getGroupColorLevel5 WRITE setGroupColorLevel5)
    Q_PROPERTY(QColor groupColorLevel6 READ getGroupColorLevel6 WRITE setGroupColorLevel6)
    Q_PROPERTY(QColor groupColorLevel7 READ getGroupColorLevel7 WRITE setGroupColorLevel7)
    Q_PROPERTY(int keepGroupLevelExpanded READ getKeepGroupLevelExpanded WRITE setKeepGroupLevelExpanded)
    Q_PROPERTY(bool columnAutoWidth READ getColumnAutoWidth WRITE setColumnAutoWidth)
    Q_PROPERTY(bool rowAutoHeight READ getRowAutoHeight WRITE setRowAutoHeight)
    Q_PROPERTY(QPixmap focusRowIndicatorIcon READ getFocusRowIndicatorIcon WRITE setFocusRowIndicatorIcon)
    Q_PROPERTY(QPixmap sortAscendingIcon READ getSortAscendingIcon WRITE setSortAscendingIcon)
    Q_PROPERTY(QPixmap sortDescendingIcon READ getSortDescendingIcon WRITE setSortDescendingIcon)
    Q_PROPERTY(QPixmap columnFilterToolIcon READ getFilterToolIcon WRITE setFilterToolIcon)
    Q_PROPERTY(QPixmap columnFilterToolBoldIcon READ getFilterToolBoldIcon WRITE setFilterToolBoldIcon)
    Q_PROPERTY(QPixmap columnMenuToolIcon READ getColumnMenuToolIcon WRITE setColumnMenuToolIcon)
    Q_PROPERTY(QPixmap editorPopupOkIcon READ getEditorPopupOkIcon WRITE setEditorPopupOkIcon)
    Q_PROPERTY(QPixmap editorPopupCancelIcon READ getEditorPopupCancelIcon WRITE setEditorPopupCancelIcon)
    Q_PROPERTY(QPixmap editorPopupCrossIcon READ getEditorPopupCrossIcon WRITE setEditorPopupCrossIcon)
    Q_PROPERTY(int gridLineWidth READ getGridLineWidth WRITE setGridLineWidth)
    Q_PROPERTY(int columnHeight READ getColumnHeight WRITE setColumnHeight)
    Q_PROPERTY(int cellHeight READ getCellHeight WRITE setCellHeight)
public:
    enum SaveOptionFlag
    {
        SaveNone = 0,
        SaveAutoFormatting = 1,
        SaveLayout = 2,
        SaveFilter = 4,
        SaveFilterHistory = 8,
        SaveFindPanel = 16,
        SaveSummary = 32,
        SaveRows = 64,
        SaveAll = 127
    };
    Q_DECLARE_FLAGS(SaveOption, SaveOptionFlag)

    explicit GridBase(QWidget *parent = nullptr);
    ~GridBase() override;

    GridViewBase *rootView() const;
    // Destroys the current view and shows the given one (none for null).
    void setRootView(GridViewBase *view);

    // What the viewport shows at pos (viewport coordinates), and every
    // element of the shown view that has a kind, parents first.
    GridHitInfo hitInfo(const QPoint &pos) const;
    QList<GridHitInfo> hitInfoAll() const;

    // The grid's layout document: the root view's columns, options and,
    // as the options ask, its filter, summaries, groups and find panel.
    // Without a root view nothing is saved or loaded. The device variants
    // neither open nor close the device.
    bool saveLayoutToFile(const QString &fileName, SaveOption options = SaveAll);
    bool saveLayoutToDevice(QIODevice *device, SaveOption options = SaveAll);
    bool saveLayoutToXML(IXmlStreamWriter *writer, SaveOption options = SaveAll);
    // A document refused anywhere changes nothing; lastLayoutError() then
    // says why, with the line where it broke (empty after a call that
    // succeeded).
    bool loadLayoutFromFile(const QString &fileName);
    bool loadLayoutFromDevice(QIODevice *device);
    bool loadLayoutFromXML(IXmlStreamReader *reader);
    QString lastLayoutError() const;

    QSize sizeHint() const override;
    double scaleFactor() const override;
    bool setScaleFactor(double factor) override;

    // Installs the grid's translations once per process: the named catalogue,
    // or the first of the system's UI languages that has one.
    static bool loadTranslation(const QString &name = QString());
    static QString tr_compatible(const char *sourceText, const char *disambiguation = nullptr);

    virtual GridModelController *createController(GridViewInterface *view) const;

    // The accent shared by every grid of the process, made on first use and
    // deleted with the last grid.
    static GridThemeManager *themeManager();

    // The values the style-sheet properties below store, and the hidden
    // widgets that carry the style sheet to items and check marks.
    GridStyleSheetInfo &styleSheetInfo();
    const GridStyleSheetInfo &styleSheetInfo() const;

    QColor getFixedSeparatorColor() const;
    void setFixedSeparatorColor(const QColor &value);
    int getFixedSeparatorWidth() const;
    void setFixedSeparatorWidth(int value);
    int getFixedSeparatorStyle() const;
    void setFixedSeparatorStyle(int value);
    QColor getViewBackgroundColor() const;
    void setViewBackgroundColor(const QColor &value);
    int getHeaderHeight() const;
    void setHeaderHeight(int value);
    QColor getHeaderColor() const;
    void setHeaderColor(const QColor &value);
    QBrush getHeaderBrush() const;
    void setHeaderBrush(const QBrush &value);
    QColor getHeaderTextColor() const;
    void setHeaderTextColor(const QColor &value);
    QFont getHeaderTextFont() const;
    void setHeaderTextFont(const QFont &value);
    int getHeaderTextFontSize() const;
    void setHeaderTextFontSize(int value);
    QString getHeaderTextFontFamily() const;
    void setHeaderTextFontFamily(const QString &value);
    QColor getHeaderBorderColor() const;
    void setHeaderBorderColor(const QColor &value);
    int getHeaderBorderSize() const;
    void setHeaderBorderSize(int value);
    int getHeaderBorderStyle() const;
    void setHeaderBorderStyle(int value);
    int getSummaryItemHeight() const;
    void setSummaryItemHeight(int value);
    QColor getSummaryItemTextColor() const;
    void setSummaryItemTextColor(const QColor &value);
    QColor getSummaryItemBackgroundColor() const;
    void setSummaryItemBackgroundColor(const QColor &value);
    QColor getSummaryItemBorderColor() const;
    void setSummaryItemBorderColor(const QColor &value);
    int getSummaryItemBorderSize() const;
    void setSummaryItemBorderSize(int value);
    int getSummaryItemBorderStyle() const;
    void setSummaryItemBorderStyle(int value);
    int getSummaryGroupItemHeight() const;
    void setSummaryGroupItemHeight(int value);
    QColor getSummaryGroupItemTextColor() const;
    void setSummaryGroupItemTextColor(const QColor &value);
    QColor getSummaryGroupItemBackgroundColor() const;
    void setSummaryGroupItemBackgroundColor(const QColor &value);
    QColor getSummaryGroupItemBorderColor() const;
    void setSummaryGroupItemBorderColor(const QColor &value);
    int getSummaryGroupItemBorderSize() const;
    void setSummaryGroupItemBorderSize(int value);
    int getSummaryGroupItemBorderStyle() const;
    void setSummaryGroupItemBorderStyle(int value);
    QColor getGroupColorLevel0() const;
    void setGroupColorLevel0(const QColor &value);
    QColor getGroupColorLevel1() const;
    void setGroupColorLevel1(const QColor &value);
    QColor getGroupColorLevel2() const;
    void setGroupColorLevel2(const QColor &value);
    QColor getGroupColorLevel3() const;
    void setGroupColorLevel3(const QColor &value);
    QColor getGroupColorLevel4() const;
    void setGroupColorLevel4(const QColor &value);
    QColor getGroupColorLevel5() const;
    void setGroupColorLevel5(const QColor &value);
    QColor getGroupColorLevel6() const;
    void setGroupColorLevel6(const QColor &value);
    QColor getGroupColorLevel7() const;
    void setGroupColorLevel7(const QColor &value);
    int getKeepGroupLevelExpanded() const;
    void setKeepGroupLevelExpanded(int value);
    bool getColumnAutoWidth() const;
    void setColumnAutoWidth(bool value);
    bool getRowAutoHeight() const;
    void setRowAutoHeight(bool value);
    QPixmap getFocusRowIndicatorIcon() const;
    void setFocusRowIndicatorIcon(const QPixmap &value);
    QPixmap getSortAscendingIcon() const;
    void setSortAscendingIcon(const QPixmap &value);
    QPixmap getSortDescendingIcon() const;
    void setSortDescendingIcon(const QPixmap &value);
    QPixmap getFilterToolIcon() const;
    void setFilterToolIcon(const QPixmap &value);
    QPixmap getFilterToolBoldIcon() const;
    void setFilterToolBoldIcon(const QPixmap &value);
    QPixmap getColumnMenuToolIcon() const;
    void setColumnMenuToolIcon(const QPixmap &value);
    QPixmap getEditorPopupOkIcon() const;
    void setEditorPopupOkIcon(const QPixmap &value);
    QPixmap getEditorPopupCancelIcon() const;
    void setEditorPopupCancelIcon(const QPixmap &value);
    QPixmap getEditorPopupCrossIcon() const;
    void setEditorPopupCrossIcon(const QPixmap &value);
    int getGridLineWidth() const;
    void setGridLineWidth(int value);
    int getColumnHeight() const;
    void setColumnHeight(int value);
    int getCellHeight() const;
    void setCellHeight(int value);

protected:
    bool event(QEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    virtual void paletteChanged();
    virtual void fontChanged();
    virtual void styleChanged();
    // The view type the derived grid widget last chose, whatever its
    // enumeration; 0 (no view) on a new grid.
    int storedViewType() const;
    void setStoredViewType(int type);

private:
    // The options keep the frame margins as the viewport's.
    friend class GridViewOptions;
    ZVL_DECLARE_PRIVATE(GridBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridBase::SaveOption)

#endif // GRIDBASE_H
