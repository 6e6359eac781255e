#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QQmlEngine>

// The files and photos of one truck as its record page lists them, for the file
// viewer page tests ("tms.test" singleton TruckAttachments); the client must be
// signed in (PageStandIn):
//   TruckAttachments.files(truckId)     the truck's files table (columns id, name, date)
//   TruckAttachments.photos(truckId)    the truck's photos grid
//   TruckAttachments.picture(bytes)     {"width", "height", "centre": "#rrggbb", "format"} of encoded
//                                       picture bytes; width 0 when they do not decode
class TruckAttachments : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QObject *files(const QString &truckId)
    {
        constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
        auto *columns = new ColumnsModel;
        int id = 0;
        for (const char *name : {"id", "name", "date"}) {
            columns->append(new SqlTableColumn(id, QString::fromLatin1(name), QString::fromLatin1(name), 120, shown, 0,
                                               id == 0 ? SqlTableColumn::Integer : SqlTableColumn::None, 0));
            ++id;
        }
        auto *files = new FilesListHttpModel(QStringLiteral("truck_files"), this);
        files->initColumns(columns);
        files->setForeignKey(QStringLiteral("trucks"), truckId);
        return files;
    }

    Q_INVOKABLE QObject *photos(const QString &truckId)
    {
        auto *photos = new PhotosHttpModel(QStringLiteral("truck_photos"), this);
        photos->setForeignKey(QStringLiteral("trucks"), truckId);
        return photos;
    }

    Q_INVOKABLE QVariantMap picture(const QByteArray &bytes) const
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        return {{QStringLiteral("width"), image.width()},
                {QStringLiteral("height"), image.height()},
                {QStringLiteral("format"), QString::fromLatin1(format)},
                {QStringLiteral("centre"), image.isNull() ? QString()
                                                          : image.pixelColor(image.width() / 2, image.height() / 2)
                                                                .name()}};
    }
};

static void registerTruckAttachments()
{
    qmlRegisterSingletonType<TruckAttachments>("tms.test", 1, 0, "TruckAttachments",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * { return new TruckAttachments; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTruckAttachments)

#include "truckattachments.moc"
