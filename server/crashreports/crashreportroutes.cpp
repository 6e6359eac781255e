#include "server/crashreports/crashreportroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/storage/database.h"

#include <QDir>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSqlQuery>
#include <QUuid>

Q_LOGGING_CATEGORY(lcCrashReports, "velquor.server.crashreports")

namespace standin {

namespace {

const QByteArray kDumpPart = QByteArrayLiteral("upload_file_minidump");

QString reportFolder(const ServerContext &server)
{
    return QDir(server.options.dataFolder).filePath(QStringLiteral("crashreports"));
}

// Writes the dump under a fresh name of our own; the client's file name is
// kept only as a description.
QString storeDump(const ServerContext &server, const QByteArray &data)
{
    const QString folder = reportFolder(server);
    if (!QDir().mkpath(folder)) {
        qCWarning(lcCrashReports) << "Cannot create" << folder;
        throw ApiError(500, QStringLiteral("The crash report could not be stored."));
    }
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".dmp");
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCWarning(lcCrashReports) << "Cannot write" << file.fileName() << file.errorString();
        throw ApiError(500, QStringLiteral("The crash report could not be stored."));
    }
    return name;
}

Response receive(RequestContext &ctx)
{
    const QList<MultipartPart> parts = ctx.multipartParts();
    const MultipartPart *dump = nullptr;
    QHash<QByteArray, QString> texts;
    for (const MultipartPart &part : parts) {
        if (part.name == kDumpPart) {
            if (dump)
                throw ApiError(400, QStringLiteral("Only one \"upload_file_minidump\" part is accepted."));
            dump = &part;
        } else {
            texts.insert(part.name, QString::fromUtf8(part.data));
        }
    }
    if (!dump || !dump->isFile())
        throw ApiError(400, QStringLiteral("The \"upload_file_minidump\" file part is missing."));
    if (dump->data.isEmpty())
        throw ApiError(400, QStringLiteral("The crash dump is empty."));

    const QString file = storeDump(ctx.server, dump->data);
    try {
        const QSqlQuery query = ctx.server.database->exec(
            QStringLiteral("INSERT INTO crash_reports (file, size, file_name, content_type, version, product,"
                           " build, os, received) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {file, qint64(dump->data.size()), dump->fileName, QString::fromLatin1(dump->contentType),
             texts.value("ver"), texts.value("prod"), texts.value("build"), texts.value("os"),
             ctx.server.clock.now().toString(Qt::ISODate)});
        return Response::json(QJsonObject{{QStringLiteral("id"), query.lastInsertId().toLongLong()}});
    } catch (...) {
        QFile::remove(QDir(reportFolder(ctx.server)).filePath(file));
        throw;
    }
}

} // namespace

void CrashReportRoutes::install(Router &rootRouter)
{
    // The body limit of the HTTP layer bounds the upload (413 above it).
    rootRouter.post(QStringLiteral("crashreports"), receive).open();
}

void CrashReportRoutes::installTestControl(Router &testControlRouter)
{
    testControlRouter.get(QStringLiteral("crashreports"), [](RequestContext &ctx) {
        QJsonArray reports;
        QSqlQuery query = ctx.server.database->exec(
            QStringLiteral("SELECT id, file, size, file_name, content_type, version, product, build, os, received"
                           " FROM crash_reports ORDER BY id"));
        while (query.next()) {
            reports.append(QJsonObject{{QStringLiteral("id"), query.value(0).toLongLong()},
                                       {QStringLiteral("file"), query.value(1).toString()},
                                       {QStringLiteral("size"), query.value(2).toLongLong()},
                                       {QStringLiteral("fileName"), query.value(3).toString()},
                                       {QStringLiteral("contentType"), query.value(4).toString()},
                                       {QStringLiteral("ver"), query.value(5).toString()},
                                       {QStringLiteral("prod"), query.value(6).toString()},
                                       {QStringLiteral("build"), query.value(7).toString()},
                                       {QStringLiteral("os"), query.value(8).toString()},
                                       {QStringLiteral("received"), query.value(9).toString()}});
        }
        return Response::json(reports);
    });
}

} // namespace standin
