#include "gui/models/comments/commentsallertpopuphelper.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

CommentsAllertPopupHelper::CommentsAllertPopupHelper(QObject *parent)
    : QObject(parent)
{
}

void CommentsAllertPopupHelper::checkAlerts(const QString &table, const QString &id)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (!m_enabled || segment.isEmpty() || table.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &CommentsAllertPopupHelper::processRecordAlerts, Qt::QueuedConnection);
    request->get(QStringLiteral("%1/%2/comments-allert-popup").arg(table, segment));
}

void CommentsAllertPopupHelper::processRecordAlerts(const HttpResult &result)
{
    QStringList comments;
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
            comments << row.value(QStringLiteral("Comments")).toString();
    }
    if (!comments.isEmpty())
        emit allert(comments.join(QLatin1Char('\n')));
    m_enabled = false;
}

void CommentsAllertPopupHelper::check(uint driverId, uint coDriverId, uint trailerId, uint truckId)
{
    if (!m_enabled)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("driverId"), QString::number(driverId)},
                            {QStringLiteral("coDriverId"), QString::number(coDriverId)},
                            {QStringLiteral("truckId"), QString::number(truckId)},
                            {QStringLiteral("trailerId"), QString::number(trailerId)}});
    connect(request, &HttpRequest::finished, this, &CommentsAllertPopupHelper::processOrderAlerts, Qt::QueuedConnection);
    request->get(QStringLiteral("orders/comments-allert-popup"));
}

void CommentsAllertPopupHelper::processOrderAlerts(const HttpResult &result)
{
    const QJsonObject reply = result.isSuccess()
        ? (result.json.isArray() ? result.json.array().at(0).toObject() : result.json.object())
        : QJsonObject();
    const QList<QPair<QString, QString>> sections{
        {QStringLiteral("driver"), tr("Driver:")},
        {QStringLiteral("coDriver"), tr("Co-driver:")},
        {QStringLiteral("truck"), tr("Truck:")},
        {QStringLiteral("trailer"), tr("Trailer:")},
    };
    QString message;
    for (const auto &[key, title] : sections) {
        QStringList lines;
        for (const QJsonValue &comment : reply.value(key).toArray()) {
            // Comments are people's text: shown as text, never as markup.
            for (const QString &line : comment.toObject().value(QStringLiteral("Comments")).toString().split(QLatin1Char('\n')))
                lines << line.toHtmlEscaped();
        }
        if (!lines.isEmpty())
            message += QStringLiteral("<b>%1</b><br> %2 <br>").arg(title, lines.join(QStringLiteral("<br>")));
    }
    if (!message.isEmpty())
        emit allert(message);
    m_enabled = false;
}

#include "moc_commentsallertpopuphelper.cpp"
