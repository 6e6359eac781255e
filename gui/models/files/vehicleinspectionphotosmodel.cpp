#include "gui/models/files/vehicleinspectionphotosmodel.h"

#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"

VehicleInspectionPhotosModel::VehicleInspectionPhotosModel(QObject *parent)
    : PhotosHttpModel(QStringLiteral("vehicle_inspections_photos"), parent)
{
    setPhotoColumn(3);
    constexpr int flags = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, tr("ID"), QStringLiteral("id"), 50, flags, Qt::AlignLeft, SqlTableColumn::None, 2));
    columns->append(new SqlTableColumn(1, tr("Format"), QStringLiteral("format"), 50, flags, Qt::AlignLeft,
                                       SqlTableColumn::None, 2));
    columns->append(new SqlTableColumn(2, tr("Comments"), QStringLiteral("comments"), 200, flags, Qt::AlignLeft,
                                       SqlTableColumn::None, 2));
    initColumns(columns);
}

QHash<int, QByteArray> VehicleInspectionPhotosModel::roleNames() const
{
    QHash<int, QByteArray> names = PhotosHttpModel::roleNames();
    names.insert(IdRole, "photoId");
    names.insert(FormatRole, "format");
    names.insert(CommentRole, "comment");
    names.insert(PhotoRole, "photo");
    names.insert(TypeRole, "type");
    return names;
}

bool VehicleInspectionPhotosModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == CommentRole && index.isValid() && index.row() < rowCount() && data(index, role) != value) {
        // The row's stored value at the index's column takes the comment.
        bool stored = false;
        {
            const QSignalBlocker quiet(this);
            stored = PhotosHttpModel::setData(index, value, Qt::EditRole);
        }
        if (!stored)
            return false;
        emit dataChanged(index, index, {CommentRole});
        return true;
    }
    return PhotosHttpModel::setData(index, value, role);
}

#include "moc_vehicleinspectionphotosmodel.cpp"
