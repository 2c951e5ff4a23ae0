// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORREPOSITORY_H
#define GRIDEDITORREPOSITORY_H

#include <ZarvelGrid/grideditor.h>

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>

class GridViewBase;
class GridModelDataBinding;
class GridEditorRepositoryPrivate;
class QValidator;

// A column's editor settings and the factory of its editors. The column
// owns it; each cell owns the editor it made. Every setter that notifies
// ends in changed(), which makes each live editor re-read the settings.
class ZARVEL_GRID_EXPORT GridEditorRepository : public QObject
{
    Q_OBJECT
public:
    GridEditorRepository();
    ~GridEditorRepository() override;

    // A new editor of the repository's kind; the caller owns it and must
    // call initEditor on it.
    virtual GridEditor *createEditor() = 0;
    // The width the value needs at the height: -1 for an empty text.
    virtual int widthForHeight(int height, const QFont &font, const QVariant &value);
    // The height the value needs at the width; -1: no opinion.
    virtual int heightForWidth(int width, const QFont &font, const QVariant &value);
    virtual void initialize(GridViewBase *view, GridModelDataBinding *binding);
    virtual QString convertToText(const QVariant &value);

    // The display text: the view's editorValueToText may replace it.
    QString valueToText(const QVariant &value);

    GridViewBase *view() const;
    GridModelDataBinding *dataBinding() const;

    // The binding's default values; valid only after initialize().
    QVariant defaultValue(Qt::ItemDataRole role) const;
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role);
    void removeDefaultValue(Qt::ItemDataRole role);

    // Right unless set; once set (by the kind or the host) the cells of a
    // column follow it rather than the column's text alignment.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool hasOwnAlignment() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isEditable() const;
    void setEditable(bool editable);
    bool transparentBackground() const;
    void setTransparentBackground(bool transparent);
    GridEditor::ActivationPolicy editorActivationPolicy() const;
    void setEditorActivationPolicy(GridEditor::ActivationPolicy policy);
    bool autoSelect() const;
    void setAutoSelect(bool autoSelect);
    bool isHintVisible() const;
    void setHintVisible(bool visible);
    // Set: a change only marks the editor modified and the post validates;
    // cleared: every change is validated at once.
    bool validateOnEnter() const;
    void setValidateOnEnter(bool validate);
    bool isValidationEnabled() const;
    void setValidationEnabled(bool enabled);
    // Not owned.
    QValidator *validator() const;
    void setValidator(QValidator *validator);
    QLocale locale() const;
    void setLocale(const QLocale &locale);
    // Each accepted change posts at once; changes no editor's look.
    bool immediatePost() const;
    void setImmediatePost(bool immediate);

    // The live editors of the repository, in the order they were made.
    QList<GridEditor *> editors() const;
    // Tells every editor, then the view.
    void changed();

protected:
    // The defaults the kinds give the binding in initialize().
    void setDisplayRoleDefault(const QVariant &value);
    void setEditRoleDefault(const QVariant &value);

private:
    friend class GridEditorBase;
    void registerEditor(GridEditor *editor);
    void unregisterEditor(GridEditor *editor);
    ZVL_DECLARE_PRIVATE(GridEditorRepository)
};

#endif // GRIDEDITORREPOSITORY_H
