#pragma once

#include <QObject>
#include <QString>

// The accounting connection of one invoicing company: which edition it uses and,
// online, the company (realm) and access token the service's server issued. The
// transport reads these fields; the online sender writes a refreshed token and
// realm back, so later requests of the same connection use them.
class QuickBooksConfig : public QObject
{
    Q_OBJECT

public:
    enum ProviderType { Desktop = 0, Online = 1 };
    Q_ENUM(ProviderType)

    explicit QuickBooksConfig(QObject *parent = nullptr);

    bool isOnline() const { return providerType == Online; }

    // The desktop company file kept on this computer for companyId: the local
    // setting "QuickBooksCompanyFile_<companyId>", empty when absent. Safe from
    // any thread.
    static QString getCompanyFile(uint companyId);

    // The QuickBooks Online access token and company id.
    QString token;
    QString realmId;
    // The decimal id of the provider record on the service's server.
    QString id;
    uint companyId = 0;
    ProviderType providerType = Desktop;
    bool sandbox = false;
    // A record that already exists under its name is updated instead of added.
    bool rewriteExisting = false;
};
