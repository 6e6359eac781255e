// libFuzzer target for the event-stream parser: the stream's bytes arrive in
// pieces of any size, and however they are cut the parser must read the same
// ids and events as from the whole text, without crashing.
#include "core/network/servereventparser.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArrayList describe(const QList<ServerEventParser::Item> &items)
{
    QByteArrayList texts;
    for (const ServerEventParser::Item &item : items) {
        if (item.kind == ServerEventParser::Item::Id)
            texts.append("id " + QByteArray::number(item.id));
        else
            texts.append(QByteArray::number(item.action) + ' ' + QJsonDocument(item.data).toJson(QJsonDocument::Compact));
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses how the rest is cut.
    const int piece = data[0] % 16 + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    ServerEventParser whole;
    const QByteArrayList expected = describe(whole.feed(stream));

    ServerEventParser cut;
    QList<ServerEventParser::Item> items;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        items.append(cut.feed(stream.mid(at, piece)));
    if (describe(items) != expected)
        std::abort();
    return 0;
}
