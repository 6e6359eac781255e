#include "server/session/rightsmask.h"

namespace standin {

QString RightsMask::fromRights(const QList<int> &rights)
{
    QByteArray bytes;
    for (const int right : rights) {
        if (right < 0)
            continue;
        const int index = right / 8;
        if (bytes.size() <= index)
            bytes.resize(index + 1, '\0');
        bytes[index] = char(quint8(bytes[index]) | (0x80 >> (right % 8)));
    }
    return QString::fromLatin1(bytes.toHex());
}

bool RightsMask::holds(const QString &mask, int right)
{
    if (right < 0)
        return false;
    const int index = right / 8;
    if (mask.size() < index * 2 + 2)
        return false;
    bool ok = false;
    const uint byte = QStringView(mask).mid(index * 2, 2).toUInt(&ok, 16);
    return ok && (byte & (0x80u >> (right % 8))) != 0;
}

} // namespace standin
