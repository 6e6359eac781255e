#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class ComboBoxListModel;
class HttpResult;

// The editor of one company account at a toll-pass provider, and the providers
// whose statements the system knows. Provider, start date and login are fixed once
// the account exists. The password and API key are write-only: the fields show only
// what is typed, and a save sends them only when typed or blanked.
class TollProvidersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY dataChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY dataChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY dataChanged)
    Q_PROPERTY(bool apiKeyStored READ apiKeyStored NOTIFY dataChanged)
    Q_PROPERTY(QDate startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(int provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(QDateTime minimumStartDate READ minimumStartDate NOTIFY isNewChanged)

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

    explicit TollProvidersModel(QObject *parent = nullptr);

    // The provider's name as users know it ("E-ZPass", "I-PASS" ...); empty for
    // Empty and for any value that names no provider.
    static QString providerName(uint provider);
    // The earliest start of a new account: now with the month less two, keeping the
    // day; a day the month lacks runs on into the next month (30 April 2023 gives
    // 2 March), unlike QDate::addMonths, which would clamp it.
    static QDateTime earliestNewStart(const QDateTime &now);

    // The source of the current time (tests set a fixed one; nullptr restores the system clock).
    void setClock(std::function<QDateTime()> clock);

    ComboBoxListModel *providerModel() const { return m_providerModel; }
    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }
    QString login() const { return m_login; }
    void setLogin(const QString &value) { assignField(m_login, value); }
    QString password() const { return m_password; }
    void setPassword(const QString &value);
    bool passwordStored() const { return m_passwordStored; }
    QString clientId() const { return m_clientId; }
    void setClientId(const QString &value) { assignField(m_clientId, value); }
    QString accountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString &value) { assignField(m_accountNumber, value); }
    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &value);
    bool apiKeyStored() const { return m_apiKeyStored; }
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &value) { assignField(m_startDate, value); }
    int provider() const { return m_provider; }
    void setProvider(int value) { assignField(m_provider, value); }
    bool active() const { return m_active; }
    void setActive(bool value) { assignField(m_active, value); }
    // The earliest start date the page offers: earliestNewStart for a new account,
    // the instant 1 ms after the epoch for an existing one.
    QDateTime minimumStartDate() const;

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord(const QVariantMap &row);
    void saveReply(const HttpResult &result, bool created);

    ComboBoxListModel *m_providerModel = nullptr;
    std::function<QDateTime()> m_clock;
    QString m_name;
    QString m_login;
    QString m_password;
    bool m_passwordEdited = false;
    bool m_passwordStored = false;
    QString m_clientId;
    QString m_accountNumber;
    QString m_apiKey;
    bool m_apiKeyEdited = false;
    bool m_apiKeyStored = false;
    QDate m_startDate;
    int m_provider = Empty;
    bool m_active = true;
};
