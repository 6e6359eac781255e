#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QtGlobal>

// Cuts the bytes of the server's event stream into blocks and reads them.
// Bytes are buffered across reads, so a block split between two arrivals is
// read whole once its blank line has come. Accepts lines ending in LF, CRLF or
// CR, "field: value" and "field:value", several fields in one block, several
// "data" lines (joined by line feeds), and comment lines beginning with ":".
class ServerEventParser
{
public:
    struct Item
    {
        enum Kind { Id, Event };
        Kind kind = Event;
        // Kind Id: the block's id, 0 when it is no unsigned decimal number.
        quint32 id = 0;
        // Kind Event: the JSON "action" (0 when missing) and "data" (empty when
        // missing or no object).
        int action = 0;
        QJsonObject data;
    };

    // Reads the new bytes and returns what the blocks completed by them carry,
    // in stream order: for a block with an id and data, the id comes first.
    // A data text that is no JSON object or array is dropped.
    QList<Item> feed(const QByteArray &bytes);

    // Forgets a partly received block (a new response starts).
    void reset();

private:
    void readLine(QByteArrayView line, QList<Item> &items);
    void finishBlock(QList<Item> &items);

    QByteArray m_buffer;
    QByteArray m_id;
    QByteArray m_data;
    bool m_hasId = false;
    bool m_hasData = false;
    bool m_afterCr = false;
};
