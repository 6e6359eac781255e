#include "gui/models/changeslog/changeslogmodel.h"

#include "core/network/httprequest.h"

#include <QJsonObject>
#include <QUrlQuery>

ChangesLogModel::ChangesLogModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ChangesLogPage.qml"), parent)
{
}

void ChangesLogModel::setDate(const QDateTime &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dataChanged();
}

void ChangesLogModel::setTable(const QString &table)
{
    if (m_table == table)
        return;
    m_table = table;
    emit dataChanged();
}

void ChangesLogModel::setUser(const QString &user)
{
    if (m_user == user)
        return;
    m_user = user;
    emit dataChanged();
}

void ChangesLogModel::setAction(const QString &action)
{
    if (m_action == action)
        return;
    m_action = action;
    emit dataChanged();
}

void ChangesLogModel::setUserEmail(const QString &email)
{
    if (m_userEmail == email)
        return;
    m_userEmail = email;
    emit dataChanged();
}

void ChangesLogModel::setItemID(uint id)
{
    if (m_itemID == id)
        return;
    m_itemID = id;
    emit dataChanged();
}

QString ChangesLogModel::scriptStringBody(const QString &state)
{
    QString body;
    body.reserve(state.size() + state.size() / 8);
    for (const QChar c : state) {
        switch (c.unicode()) {
        case ';':
        case '\n':
            body += QLatin1String("\\n");
            break;
        case '\\':
            body += QLatin1String("\\\\");
            break;
        case '"':
            body += QLatin1String("\\\"");
            break;
        case '\r':
            body += QLatin1String("\\r");
            break;
        case '\t':
            body += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                body += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                body += c;
        }
    }
    return body;
}

void ChangesLogModel::loadExisting()
{
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("user"), true}}, true);
    requestRecord({.path = recordPath(QStringLiteral("changes-logs")),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); },
                   .reportInvalid = true});
}

void ChangesLogModel::readRecord()
{
    m_date = recordData.value(QStringLiteral("timeStamp")).toDateTime();
    m_table = recordData.value(QStringLiteral("tableName")).toString();
    m_user = recordData.value(QStringLiteral("user.login")).toString();
    m_userEmail = recordData.value(QStringLiteral("email")).toString();
    m_action = recordData.value(QStringLiteral("actionId")).toString().toUpper();
    m_before = scriptStringBody(recordData.value(QStringLiteral("stateBefore")).toString());
    m_after = scriptStringBody(recordData.value(QStringLiteral("stateAfter")).toString());
    m_itemID = recordData.value(QStringLiteral("itemId")).toUInt();
}

#include "moc_changeslogmodel.cpp"
