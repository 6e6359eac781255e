#pragma once

#include <QString>

// One value of an encoded polyline (the published encoding, precision 1e-5), as
// the map services write the route lines the benchmarks feed to the models.
inline void appendPolylineValue(QString &out, qint64 value)
{
    qint64 shifted = value < 0 ? ~(value << 1) : (value << 1);
    while (shifted >= 0x20) {
        out.append(QChar(char16_t((0x20 | (shifted & 0x1f)) + 63)));
        shifted >>= 5;
    }
    out.append(QChar(char16_t(shifted + 63)));
}
