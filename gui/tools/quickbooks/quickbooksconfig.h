#pragma once

#include "core/db/foreignkey.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class HttpResult;

// The accounting connection of one invoicing company as an export or import run
// reads it: which edition it uses, the bank account, invoice items, memo, expense
// accounts and options of its "quickbooks-providers" record and, online, the
// company (realm) and access token the service's server issues for that record.
// The transport reads these fields; the online sender writes a refreshed token and
// realm back, so later requests of the same connection use them. The token and
// realm live in memory only.
class QuickBooksConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString companyFile READ companyFile NOTIFY configChanged)
    Q_PROPERTY(QUrl companyFilePath READ companyFilePath CONSTANT)

public:
    // The values of the connection editor's type; a row naming neither gives -1.
    enum ProviderType { Desktop = 0, Online = 1 };
    Q_ENUM(ProviderType)

    using TokenCallback = std::function<void(const QString &errorText)>;

    explicit QuickBooksConfig(QObject *parent = nullptr);

    // Reads the connection of companyId and, online and signed in, its token; ends
    // with exactly one finished(errorText), unless this object dies first.
    void load(uint companyId);
    // GET "quickbooks-providers/<providerId>/token" ("refresh"="true" when asked);
    // a reply with a row replaces token and realmId. callback gets the reply's
    // error text; it never runs once context is destroyed.
    void requestToken(uint providerId, QObject *context, TokenCallback callback, bool refresh = false);

    bool isOnline() const { return isOnline(type); }
    static bool isOnline(int type) { return type == Online; }
    // The invoice item of a driver type (None 0, Company 1, Owner 2, Lease 3):
    // the owner or lease item when filled, else invoiceItem.
    QString invoiceItemFor(int driverType) const;

    // The desktop company file kept on this computer for companyId: the local
    // setting "QuickBooksCompanyFile_<companyId>", empty when absent. Safe from
    // any thread (the settings store locks every access).
    Q_INVOKABLE static QString getCompanyFile(uint companyId);
    // Stores the text unchanged (an empty one too) and saves the settings.
    Q_INVOKABLE static void setCompanyFile(uint companyId, const QString &companyFile);

    QString companyFile() const { return getCompanyFile(companyId); }
    QUrl companyFilePath() const;

    static QString notConnectedText();

    QString token;
    QString realmId;
    QString bankAccount;
    QString invoiceMemo;
    QString invoiceItem;
    QString invoiceItemOwner;
    QString invoiceItemLease;
    DB::ForeignKey id;
    DB::ForeignKey fuelCardsAccountId;
    DB::ForeignKey fuelCardsOwnerAccountId;
    DB::ForeignKey fuelCardsLeaseAccountId;
    DB::ForeignKey moneyCodesAccountId;
    DB::ForeignKey moneyCodesOwnerAccountId;
    DB::ForeignKey moneyCodesLeaseAccountId;
    DB::ForeignKey tollsAccountId;
    DB::ForeignKey tollsOwnerAccountId;
    DB::ForeignKey tollsLeaseAccountId;
    DB::ForeignKey paycheckAccountId;
    DB::ForeignKey paycheckOwnerAccountId;
    DB::ForeignKey paycheckLeaseAccountId;
    DB::ForeignKey paycheckAccountIdStaff;
    uint companyId = 0;
    int type = Desktop;
    bool generateInvoice = false;
    bool useChecks = false;
    bool sandbox = false;
    // A record that already exists under its name is updated instead of added.
    bool rewriteExisting = false;

signals:
    void finished(const QString &errorText = QString());
    // The change signal of companyFile; nothing emits it.
    void configChanged();

private:
    void onListReply(uint companyId, const HttpResult &result);
    void onLoadToken(const QString &errorText);
};
