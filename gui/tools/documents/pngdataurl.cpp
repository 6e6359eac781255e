#include "gui/tools/documents/pngdataurl.h"

namespace {

const QByteArray kPrefix = QByteArrayLiteral("data:image/png;base64,");

} // namespace

QByteArray toPngDataUrl(const QByteArray &bytes)
{
    return kPrefix + bytes.toBase64();
}

QByteArray fromPngDataUrl(const QByteArray &text)
{
    // The lenient decoding skips whatever is not in the alphabet.
    return QByteArray::fromBase64(QByteArray(text).replace(kPrefix, QByteArray()));
}
