// SPDX-License-Identifier: MIT
#include "gridpictureeditor.h"
#include "gridcellwidgetrelease_p.h"
#include "gridpicturevalue_p.h"
#include "pictureeditorwidget.h"

#include <gridglobal.h>
#include <graphicpainthelpers.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// Shows a picture in a grid cell and puts a PictureEditorWidget on it while the cell is edited.
// The repository holds the painting options, and each editor keeps the decoded picture it paints.
// A value enters through updateContext(), is decoded into a pixmap between edits and is painted by
// paintEvent() from a cached scaling. During an edit setValueToWidget() hands the value to the
// widget, and the widget's pictureChanged signal brings the new picture back through
// editingValueUpdated(), converted to the column's storage type. The widget exists from
// createEditModeContext() to destroyEditModeContext(); outside that span the methods that use it
// return early.
class GridPictureEditorRepositoryPrivate
{
public:
    Qt::TransformationMode transformMode = Qt::FastTransformation;
    Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio;
    bool scaled = true;
    QString imageEmptyText;
};

GridPictureEditorRepository::GridPictureEditorRepository()
    : zvl_d_GridPictureEditorRepository(new GridPictureEditorRepositoryPrivate)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPixmap empty(8, 8);
    empty.fill(Qt::transparent);
    // The type of the edit-role default decides how edited pictures are stored (see
    // zvl_picture_storage_type), so encoding this transparent placeholder as a byte array makes
    // bytes the storage type until a host sets another default.
    const QVariant encoded = zvl_pixmap_to_qvariant(QMetaType::QByteArray, empty);
    setDisplayRoleDefault(encoded);
    setEditRoleDefault(encoded);
}

GridPictureEditorRepository::~GridPictureEditorRepository() = default;

GridEditor *GridPictureEditorRepository::createEditor()
{
    return new GridPictureEditor();
}

QString GridPictureEditorRepository::convertToText(const QVariant &value)
{
    // An image that stays null, as for a value holding no picture, has no size and reads as
    // "[Picture 0x0]".
    QImage image;
    zvl_qvariant_to_image(value, image);
    return QStringLiteral("[Picture %1x%2]").arg(image.width()).arg(image.height());
}

int GridPictureEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    // The width that keeps the picture's proportions: 200x100 at height 30 gives 200 * 30 / 100 =
    // 60. A value without a usable picture gets the base class's width, which also keeps the zero
    // height out of the division.
    QImage image;
    if (!zvl_qvariant_to_image(value, image) || image.height() <= 0)
        return GridEditorRepository::widthForHeight(height, font, value);
    // 64 bits, since the product of two ints may not fit in one even when the quotient does.
    return int(qint64(image.width()) * height / image.height());
}

int GridPictureEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    QImage image;
    if (!zvl_qvariant_to_image(value, image) || image.width() <= 0)
        return GridEditorRepository::heightForWidth(width, font, value);
    // The mirror of widthForHeight(): 200x100 at width 50 gives 100 * 50 / 200 = 25.
    return int(qint64(image.height()) * width / image.width());
}

QVariant GridPictureEditorRepository::convertToVariant(int typeId, const QPixmap &pixmap)
{
    return zvl_pixmap_to_qvariant(typeId, pixmap);
}

Qt::TransformationMode GridPictureEditorRepository::transformMode() const
{
    Q_D(const GridPictureEditorRepository);
    return d->transformMode;
}

void GridPictureEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    Q_D(GridPictureEditorRepository);
    // No cached scaling is dropped here: scaledTo() compares the modes at the next paint and
    // scales afresh when they differ.
    d->transformMode = mode;
    changed();
}

Qt::AspectRatioMode GridPictureEditorRepository::aspectRatioMode() const
{
    Q_D(const GridPictureEditorRepository);
    return d->aspectRatioMode;
}

void GridPictureEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    Q_D(GridPictureEditorRepository);
    d->aspectRatioMode = mode;
    changed();
}

bool GridPictureEditorRepository::isScaled() const
{
    Q_D(const GridPictureEditorRepository);
    return d->scaled;
}

void GridPictureEditorRepository::setScaled(bool scaled)
{
    Q_D(GridPictureEditorRepository);
    // When off, paintEvent() draws the picture at its own size, aligned in the cell and clipped to
    // it.
    d->scaled = scaled;
    changed();
}

QString GridPictureEditorRepository::imageEmptyText() const
{
    Q_D(const GridPictureEditorRepository);
    return d->imageEmptyText;
}

void GridPictureEditorRepository::setImageEmptyText(const QString &text)
{
    Q_D(GridPictureEditorRepository);
    d->imageEmptyText = text;
    changed();
}

void GridPictureEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

class GridPictureEditorPrivate
{
public:
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<PictureEditorWidget> widget;
    // The picture the cell paints, at full size. It is taken over only outside an edit; during one
    // the widget holds the picture being changed.
    QPixmap pixmap;
    // The last scaling, kept while cell size and modes stay; scrolling
    // repaints the same cells many times.
    QPixmap scaled;
    // The size asked for, not the size of the result. Keeping the aspect ratio, 200x100 scaled
    // into 50x50 gives 50x25, so comparing with the result's own size would miss the cache at
    // every paint.
    QSize scaledSize;
    Qt::AspectRatioMode scaledAspect = Qt::KeepAspectRatio;
    Qt::TransformationMode scaledTransform = Qt::FastTransformation;

    const QPixmap &scaledTo(const QSize &size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
    {
        // The key holds size and modes but not the source picture, so whoever replaces pixmap must
        // also clear scaled, as updateContext() does.
        if (scaled.isNull() || scaledSize != size || scaledAspect != aspect || scaledTransform != transform) {
            scaled = pixmap.scaled(size, aspect, transform);
            scaledSize = size;
            scaledAspect = aspect;
            scaledTransform = transform;
        }
        return scaled;
    }
    // Reports of the widget in progress (see zvl_release_reporting_cell_widget).
    int reportDepth = 0;
};

GridPictureEditor::GridPictureEditor()
    : zvl_d_GridPictureEditor(new GridPictureEditorPrivate)
{ }

GridPictureEditor::~GridPictureEditor()
{
    // Releases the widget while the private data and its report counter still exist. Called from a
    // destructor, this runs the version of this class, not one of a subclass.
    destroyEditModeContext();
}

QWidget *GridPictureEditor::getCellWidget()
{
    Q_D(GridPictureEditor);
    return d->widget;
}

void GridPictureEditor::createEditModeContext()
{
    Q_D(GridPictureEditor);
    // The widget comes first, as repositoryUpdated() below does nothing without one. Without a
    // site it has no parent.
    d->widget = new PictureEditorWidget(site() != nullptr ? site()->parent() : nullptr);
    connect(d->widget, &PictureEditorWidget::pictureChanged, this, &GridPictureEditor::pictureChanged);
    repositoryUpdated();
}

void GridPictureEditor::destroyEditModeContext()
{
    Q_D(GridPictureEditor);
    // The report depth tells the release whether the widget is still inside its own pictureChanged
    // signal, which pictureChanged() counts with its scope object.
    zvl_release_reporting_cell_widget(d->widget, this, d->reportDepth);
    d->widget = nullptr;
}

void GridPictureEditor::repositoryUpdated()
{
    Q_D(GridPictureEditor);
    if (d->widget == nullptr || editorRepository() == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    d->widget->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridPictureEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridPictureEditor);
    if (d->widget == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // Holds back painting while the picture is exchanged. Setting the attribute directly skips the
    // repaint that setUpdatesEnabled(true) would ask for.
    d->widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->widget->setPixmap(zvl_cell_picture(value));
    d->widget->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridPictureEditor::updateContext(const QVariant &value)
{
    Q_D(GridPictureEditor);
    // Between edits the cell paints the picture itself.
    if (!isEditMode()) {
        d->pixmap = zvl_cell_picture(value);
        // Without this the old picture would go on being painted, since a new picture in an
        // unchanged cell matches the cached size and modes.
        d->scaled = QPixmap();
    }
    loadContext(value);
}

void GridPictureEditor::pictureChanged()
{
    Q_D(GridPictureEditor);
    // Counts this report until the method returns, so a release of the widget during it can be
    // told from one outside it.
    const GridWidgetReportScope report(this, d->reportDepth);
    if (d->widget == nullptr)
        return;
    // Picture and storage type are read before the value is posted, so nothing here touches the
    // widget after editingValueUpdated().
    const QPixmap pixmap = d->widget->pixmap();
    const QVariant editDefault =
        editorRepository() != nullptr ? editorRepository()->defaultValue(Qt::EditRole) : QVariant();
    editingValueUpdated(zvl_pixmap_to_qvariant(zvl_picture_storage_type(editDefault), pixmap), true);
}

void GridPictureEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    Q_D(GridPictureEditor);
    auto *repository = qobject_cast<GridPictureEditorRepository *>(editorRepository());
    if (repository == nullptr)
        return;
    // The site's geometry is preferred to the option's rectangle, and is used for scaling,
    // alignment and clipping alike.
    const QRect cell = site() != nullptr ? site()->geometry() : option.rect;
    if (!d->pixmap.isNull() && d->pixmap.width() > 0 && d->pixmap.height() > 0) {
        QPixmap shown = d->pixmap;
        // An empty cell is left out, as scaling to an empty size gives a null pixmap.
        if (repository->isScaled() && !cell.isEmpty())
            shown = d->scaledTo(cell.size(), repository->aspectRatioMode(), repository->transformMode());
        // Alignment follows the grid widget's reading direction, so a left-aligned picture sits on
        // the right in a right-to-left grid; the option's direction serves when there is no view.
        const QWidget *grid = repository->view() != nullptr ? repository->view()->gridWidget() : nullptr;
        const Qt::LayoutDirection direction = grid != nullptr ? grid->layoutDirection() : option.direction;
        const QRect target = QStyle::alignedRect(direction, repository->alignment(), shown.size(), cell);
        painter.save();
        // An unscaled picture, or one scaled by expanding, can be larger than the cell and would
        // paint over its neighbours. Intersecting keeps a clip already set on the painter.
        painter.setClipRect(cell, Qt::IntersectClip);
        painter.drawPixmap(target, shown);
        painter.restore();
        return;
    }
    if (repository->imageEmptyText().isEmpty())
        return;
    QPalette palette = option.palette;
    // Text colours differ between active and inactive windows, so the group has to be set before
    // the role is looked up.
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive);
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter.save();
    painter.setPen(palette.color(role));
    painter.setFont(option.font);
    zvl_draw_text(painter, repository->imageEmptyText(), option.rect, int(repository->alignment()), false);
    painter.restore();
}
