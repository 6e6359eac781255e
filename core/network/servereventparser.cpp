#include "core/network/servereventparser.h"

#include <QJsonDocument>

QList<ServerEventParser::Item> ServerEventParser::feed(const QByteArray &bytes)
{
    QList<Item> items;
    m_buffer.append(bytes);
    const char *begin = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    qsizetype lineStart = 0;
    // A line that ended with CR at the end of the previous read may go on with its LF.
    if (m_afterCr && size > 0 && begin[0] == '\n')
        lineStart = 1;
    m_afterCr = false;
    for (qsizetype pos = lineStart; pos < size; ++pos) {
        const char c = begin[pos];
        if (c != '\n' && c != '\r')
            continue;
        readLine(QByteArrayView(begin + lineStart, pos - lineStart), items);
        if (c == '\r') {
            if (pos + 1 == size)
                m_afterCr = true;
            else if (begin[pos + 1] == '\n')
                ++pos;
        }
        lineStart = pos + 1;
    }
    m_buffer.remove(0, lineStart);
    return items;
}

void ServerEventParser::reset()
{
    m_buffer.clear();
    m_afterCr = false;
    m_id.clear();
    m_data.clear();
    m_hasId = false;
    m_hasData = false;
}

void ServerEventParser::readLine(QByteArrayView line, QList<Item> &items)
{
    if (line.isEmpty()) {
        finishBlock(items);
        return;
    }
    if (line.front() == ':')
        return;
    const qsizetype colon = line.indexOf(':');
    QByteArrayView field = colon < 0 ? line : line.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);
    if (field == "id") {
        m_id = value.toByteArray();
        m_hasId = true;
    } else if (field == "data") {
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    }
}

void ServerEventParser::finishBlock(QList<Item> &items)
{
    if (m_hasId) {
        bool ok = false;
        const uint id = m_id.trimmed().toUInt(&ok);
        Item item;
        item.kind = Item::Id;
        item.id = ok ? id : 0;
        items.append(item);
    }
    if (m_hasData) {
        const QJsonDocument document = QJsonDocument::fromJson(m_data);
        if (document.isObject() || document.isArray()) {
            const QJsonObject object = document.object();
            Item item;
            item.kind = Item::Event;
            item.action = object.value(QLatin1String("action")).toInt(0);
            item.data = object.value(QLatin1String("data")).toObject();
            items.append(item);
        }
    }
    m_id.clear();
    m_data.clear();
    m_hasId = false;
    m_hasData = false;
}
