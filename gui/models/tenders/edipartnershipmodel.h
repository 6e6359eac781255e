#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>
#include <QVariant>

class ComboBoxListModel;
class HttpResult;

// The editor of one EDI partnership: a customer whose tenders arrive through one
// of the company's EDI providers under the partnership's id there, and how often
// the server looks for new ones.
class EdiPartnershipModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *updateIntervalModel READ updateIntervalModel CONSTANT)
    Q_PROPERTY(QString providerId READ providerId WRITE setProviderId NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString partnershipId READ partnershipId WRITE setPartnershipId NOTIFY dataChanged)
    Q_PROPERTY(EdiPartnershipModel::UpdateInterval updateInterval READ updateInterval WRITE setUpdateInterval
                   NOTIFY dataChanged)
    Q_PROPERTY(bool sendUpdatesOnDispatch READ sendUpdatesOnDispatch WRITE setSendUpdatesOnDispatch NOTIFY dataChanged)

public:
    // Minutes between two looks for new tenders; the wire carries the names.
    enum UpdateInterval {
        None = 0,
        FifteenMinutes = 15,
        ThirtyMinutes = 30,
        OneHour = 60,
        TwoHours = 120,
        ThreeHours = 180,
        FourHours = 240,
        OneDay = 1440,
    };
    Q_ENUM(UpdateInterval)

    explicit EdiPartnershipModel(QObject *parent = nullptr);

    // The eight intervals in order: their texts as names, the minutes as values.
    QAbstractListModel *updateIntervalModel() const;
    QString providerId() const { return m_providerId.text(); }
    void setProviderId(const QString &id) { assignIdField(m_providerId, id); }
    QString customerId() const { return m_customerId.text(); }
    void setCustomerId(const QString &id) { assignIdField(m_customerId, id); }
    QString partnershipId() const { return m_partnershipId; }
    void setPartnershipId(const QString &id) { assignField(m_partnershipId, id); }
    // -1 while the stored interval names no enumerator.
    UpdateInterval updateInterval() const { return m_updateInterval; }
    void setUpdateInterval(UpdateInterval interval) { assignField(m_updateInterval, interval); }
    bool sendUpdatesOnDispatch() const { return m_sendUpdatesOnDispatch; }
    void setSendUpdatesOnDispatch(bool send) { assignField(m_sendUpdatesOnDispatch, send); }

    // "15 minutes", "1 hour", "24 hours" ...; empty for a number that is no interval.
    static QString updateIntervalText(int minutes);

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the record from a reply row; a new record takes the row's "id".
    void loadFromMap(const QVariantMap &row);
    void saveReply(const HttpResult &result, bool created);

    ComboBoxListModel *m_updateIntervalModel = nullptr;
    DB::ForeignKey m_providerId;
    DB::ForeignKey m_customerId;
    QString m_partnershipId;
    UpdateInterval m_updateInterval = FifteenMinutes;
    bool m_sendUpdatesOnDispatch = false;
};
