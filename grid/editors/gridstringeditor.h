// SPDX-License-Identifier: MIT
#ifndef GRIDSTRINGEDITOR_H
#define GRIDSTRINGEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qlineedit.h>

class GridStringEditorRepositoryPrivate;
class GridStringEditorPrivate;

// One line of text, edited in a QLineEdit. Every setter notifies the
// editors without comparing first.
class ZARVEL_GRID_EXPORT GridStringEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridStringEditorRepository();
    ~GridStringEditorRepository() override;

    GridEditor *createEditor() override;

    QString inputMask() const;
    void setInputMask(const QString &mask);
    QLineEdit::EchoMode echoMode() const;
    void setEchoMode(QLineEdit::EchoMode mode);
    // The cell paints at most this many characters; 0 or less: all.
    int maxLength() const;
    void setMaxLength(int length);
    // Paints the text as a link and shows the hand over it.
    bool isHLink() const;
    void setHLink(bool link);

private:
    ZVL_DECLARE_PRIVATE(GridStringEditorRepository)
};

class ZARVEL_GRID_EXPORT GridStringEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridStringEditor();
    ~GridStringEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseOverEvent(QEnterEvent *event) override;
    void mouseOutEvent() override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textEdited(const QString &text);

private:
    ZVL_DECLARE_PRIVATE(GridStringEditor)
};

#endif // GRIDSTRINGEDITOR_H
