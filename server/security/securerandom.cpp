/*
 * Draws bytes and decimal digits from QRandomGenerator::system(), and builds tokens by encoding
 * the result of bytes().
 */
#include "server/security/securerandom.h"

#include <QRandomGenerator>

namespace standin {

QByteArray SecureRandom::bytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator *generator = QRandomGenerator::system();
    // bounded() excludes its limit, so each byte is 0 to 255.
    for (int i = 0; i < count; ++i)
        out[i] = char(generator->bounded(256));
    return out;
}

QString SecureRandom::digits(int count)
{
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QChar(u'0' + QRandomGenerator::system()->bounded(10)));
    return out;
}

QString SecureRandom::token(int byteCount)
{
    // The text is longer than the byte count: 32 bytes give 43 characters.
    return QString::fromLatin1(
        bytes(byteCount).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace standin
