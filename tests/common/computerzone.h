/*
 * Swaps the process-wide TZ variable on construction and restores it on destruction, so
 * overlapping objects must end in reverse order.
 */
#pragma once

#include <QByteArray>

#include <ctime>

// Sets the computer's own zone for the rest of a scope.
class ComputerZone
{
public:
    explicit ComputerZone(const QByteArray &zone)
        : m_previous(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library's cached zone follows TZ only once reread.
        tzset();
    }
    ~ComputerZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ComputerZone(const ComputerZone &) = delete;
    ComputerZone &operator=(const ComputerZone &) = delete;

private:
    QByteArray m_previous;
    // Tells an empty TZ from an unset one; m_previous is empty for both.
    bool m_wasSet;
};
