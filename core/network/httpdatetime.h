#pragma once

#include <QMetaType>
#include <QString>

// One date-time text as the server writes it. The text is kept unchanged:
// the converters to and from QString copy it as it is.
class HttpDateTime
{
public:
    HttpDateTime() = default;
    explicit HttpDateTime(const QString &text)
        : m_text(text)
    {
    }

    QString text() const { return m_text; }
    bool operator==(const HttpDateTime &other) const = default;

    // Registers the two text converters with the meta-type system.
    static void registerConverters();

private:
    QString m_text;
};

Q_DECLARE_METATYPE(HttpDateTime)
