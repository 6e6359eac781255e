/*
 * Reads single values out of an online JSON answer. Each getter goes through valueAt(), which
 * starts at the object entityObject() picks: the record itself in a normal answer, the whole
 * document in a fault. Nothing is cached, so each lookup parses the text again.
 */
#include "gui/models/quickbooks/qbonlineresponse.h"

#include <QJsonArray>
#include <QJsonDocument>

QBOnlineResponse::QBOnlineResponse(const QString &text)
    : QBResponse(text)
{
}

// Empty when the answer holds no fault code, which is how the sender recognises an answer without
// a fault.
QString QBOnlineResponse::statusCode() const
{
    return valueAt({QStringLiteral("Fault"), QStringLiteral("Error"), QStringLiteral("code")}, 1);
}

QString QBOnlineResponse::text() const
{
    return m_text;
}

QString QBOnlineResponse::id() const
{
    return value(QStringLiteral("Id"));
}

// Follows path member by member. index counts from 1 and chooses the element of each array met
// before the last key; a missing member gives empty text.
QString QBOnlineResponse::valueAt(const QStringList &path, int index) const
{
    if (path.isEmpty() || index <= 0)
        return QString();
    QJsonObject current = entityObject();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const auto member = current.constFind(path.at(i));
        if (member == current.constEnd())
            return QString();
        const QJsonValue found = member.value();
        if (i + 1 < path.size()) {
            if (found.isArray()) {
                const QJsonArray array = found.toArray();
                // An index beyond the end falls back to the first element: with two elements,
                // index 2 reads the second and index 3 the first. An empty array gives an empty
                // object, so the next key is not found.
                current = array.at(array.size() >= index ? index - 1 : 0).toObject();
            } else {
                current = found.toObject();
            }
            continue;
        }
        if (found.isDouble())
            return QString::number(found.toDouble(), 'g', 6);
        // A final value that is neither number nor text, such as true, null or an object, leaves
        // the loop and gives empty text.
        if (found.isString())
            return found.toString();
    }
    return QString();
}

QString QBOnlineResponse::value(const QString &key) const
{
    return valueAt({key}, 1);
}

bool QBOnlineResponse::isOnline() const
{
    return true;
}

QString QBOnlineResponse::errorMessage() const
{
    const QString detail = valueAt({QStringLiteral("Fault"), QStringLiteral("Error"), QStringLiteral("Detail")}, 1);
    if (!detail.isEmpty())
        return detail;
    return valueAt({QStringLiteral("Fault"), QStringLiteral("Error"), QStringLiteral("Message")}, 1);
}

// Finds the record: {"Customer":{...},"time":"..."} gives the inner object, and a query answer
// gives the first element of its entity array.
QJsonObject QBOnlineResponse::entityObject() const
{
    QJsonObject object = QJsonDocument::fromJson(m_text.toUtf8()).object();
    if (object.contains(QLatin1String("QueryResponse")))
        object = object.value(QLatin1String("QueryResponse")).toObject();
    // keys() comes sorted, so "maxResults" and "startPosition" sort after the entity.
    const QStringList keys = object.keys();
    for (const QString &key : keys) {
        // Skipping both keys makes a pure fault answer fall through to the end and come back
        // whole, so paths that begin with "Fault" still match.
        if (key == QLatin1String("Fault") || key == QLatin1String("time"))
            continue;
        QJsonValue member = object.value(key);
        // An empty array has no element 0; the undefined value read there becomes an empty object.
        if (member.isArray())
            member = member.toArray().at(0);
        return member.toObject();
    }
    return object;
}

#include "moc_qbonlineresponse.cpp"
