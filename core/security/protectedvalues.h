#pragma once

#include <QByteArray>

// Values the server enciphers before sending (map key, analytics secret, ELD
// passwords) arrive as Base64 text. Callers decode the text and pass the bytes:
//
//   | 16 bytes IV | ciphertext (at least 1 byte) | 16 bytes GCM tag |
//
// The result is the plain value without trailing 0x01 padding bytes, or empty
// bytes when the value is too short, does not authenticate or the shared
// constants are unavailable. Reentrant: the key is derived anew at every call.
QByteArray decryptServerValue(const QByteArray &data);
