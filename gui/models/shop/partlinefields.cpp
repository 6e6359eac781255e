/*
 * Turns the loosely typed values of a server reply into texts and ids, builds the request path of
 * an order line and sends one change of such a line. The functions share no state. An id that is
 * zero, absent or not a number comes out empty, or as 0 from unsignedOf; linePath answers an
 * unusable id with an empty path, which sendLineChange then drops without running either callback.
 */
#include "gui/models/shop/partlinefields.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"

QString PartLineFields::textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

DB::ForeignKey PartLineFields::idOf(const QVariant &value)
{
    bool ok = false;
    const qulonglong number = textOf(value).toULongLong(&ok);
    return DB::ForeignKey(ok && number != 0 ? QString::number(number) : QString());
}

QString PartLineFields::partText(const QVariantMap &line, const QString &key)
{
    const auto part = line.constFind(QStringLiteral("part"));
    // A nested part wins even when it lacks the key; the flat "part." key is read only when there
    // is no nested map.
    if (part != line.constEnd() && part->typeId() == QMetaType::QVariantMap)
        return textOf(part->toMap().value(key));
    return textOf(line.value(QStringLiteral("part.") + key));
}

uint PartLineFields::unsignedOf(const DB::ForeignKey &id)
{
    bool ok = false;
    const uint value = id.text().toUInt(&ok);
    return ok ? value : 0;
}

QString PartLineFields::partKey(const QString &id)
{
    bool ok = false;
    const qulonglong number = id.toULongLong(&ok);
    return ok && number != 0 ? QString::number(number) : QString();
}

QString PartLineFields::linePath(const QString &collection, const QString &order, const QString &segment,
                                 const DB::ForeignKey &line, const QString &field)
{
    const QString orderSegment = DB::ForeignKey::pathSegment(order);
    if (orderSegment.isEmpty())
        return {};
    QString path = collection + QLatin1Char('/') + orderSegment + QLatin1Char('/') + segment;
    if (!line.text().isEmpty()) {
        const QString id = DB::ForeignKey::pathSegment(line.text());
        if (id.isEmpty())
            return {};
        path += QLatin1Char('/') + id;
    }
    if (!field.isEmpty())
        path += QLatin1Char('/') + field;
    return path;
}

void PartLineFields::sendLineChange(EditModel *editor, const QByteArray &verb, const QString &path,
                                    const QVariantMap &body, Qt::ConnectionType connection,
                                    const std::function<void()> &refresh, const std::function<void()> &after)
{
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With the editor as context the callbacks are dropped once it is destroyed. refresh must hold
    // a callable; only after may be empty.
    QObject::connect(request, &HttpRequest::finished, editor, [editor, refresh, after](const HttpResult &result) {
        if (result.isSuccess())
            refresh();
        else
            emit editor->error(result.errorString(), EditModel::TextNormal);
        if (after)
            after();
    }, connection);
    if (verb == "POST")
        request->post(path, body);
    else if (verb == "DELETE")
        request->deleteResource(path);
    else
        request->put(path, body);
}
