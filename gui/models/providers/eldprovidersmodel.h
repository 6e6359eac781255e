#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The company's ELD provider accounts. The server names a provider by the key of
// its enumerator ("Samsara"); pages read the values as EldProvider.
class EldProvidersModel : public QObject
{
    Q_OBJECT

public:
    enum Provider {
        None = 0,
        ELD = 1,
        Motive = 2,
        Samsara = 3,
        TrackEnsure = 4,
        AlfaELD = 5,
        SwiftELD = 6,
    };
    Q_ENUM(Provider)

    using QObject::QObject;

    // The provider whose key is exactly `name`; none for any other text.
    static std::optional<Provider> providerFromName(const QString &name);
};
