#pragma once

#include <QCoreApplication>
#include <QJsonArray>
#include <QObject>
#include <QString>

// The load boards an order can come from. Server records carry these values as
// their enumerator names; the texts are what the tables show.
class LoadBoardProviderModel
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(LoadBoardProviderModel)
public:
    enum class Provider {
        None = 0,
        Coyote = 1,
        CHRobinson = 2,
        UberFreight = 3,
        DAT = 4,
        TruckStop = 5,
    };
    Q_ENUM(Provider)
    // The shown text of a value; empty for a value outside the enumeration.
    static QString providerName(int value);
    // The boards' error objects {"provider", "message"} as one text: a line per error,
    // "Provider: <provider>. <message>" or the message alone, joined by "\r\n".
    static QString errorText(const QJsonArray &errors);
};
