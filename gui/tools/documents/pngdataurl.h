#pragma once

#include <QByteArray>

// Image bytes as the text of a PNG data URL and back. The preferences keep their
// invoice images in this form; the image item takes either form as its source.

// "data:image/png;base64," and the standard Base64 text of the bytes, whatever they hold.
QByteArray toPngDataUrl(const QByteArray &bytes);
// Every "data:image/png;base64," removed, the rest decoded as Base64; characters
// outside the Base64 alphabet are skipped.
QByteArray fromPngDataUrl(const QByteArray &text);
