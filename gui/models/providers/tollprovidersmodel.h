#pragma once

#include <QObject>
#include <QString>

// The toll transponder providers whose statements the system knows.
class TollProvidersModel : public QObject
{
    Q_OBJECT

public:
    enum Provider {
        Empty = 0,
        EZPass = 1,
        IPass = 2,
        Bestpass = 3,
        Ktag = 4,
        Expresstoll = 5,
        PrePass = 6,
    };
    Q_ENUM(Provider)

    using QObject::QObject;

    // The provider's name as users know it ("E-ZPass", "I-PASS" ...); empty for
    // Empty and for any value that names no provider.
    static QString providerName(uint provider);
};
