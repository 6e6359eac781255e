#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>
#include <QVariant>

class ComboBoxListModel;

// The editor of one fuel card: its card number or RFID tag, the provider that
// issued it and the driver and truck it is assigned to.
class FuelCardModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString cardNumber READ cardNumber WRITE setCardNumber NOTIFY dataChanged)
    Q_PROPERTY(QString rfid READ rfid WRITE setRfid NOTIFY dataChanged)
    Q_PROPERTY(FuelCardModel::PageProvider provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)

public:
    // The providers a card can come from; there is no 4.
    enum PageProvider {
        None = 0,
        Comdata = 1,
        Compass = 2,
        EFS = 3,
        FleetOne = 5,
        TCS = 6,
        QuikQ = 7,
        LOVEs = 8,
        PilotFlyJ = 9,
        Motive = 10,
        Relay = 11,
    };
    Q_ENUM(PageProvider)

    explicit FuelCardModel(QObject *parent = nullptr);

    // Record ids: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id) { assignIdField(m_driverId, id); }
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }
    QString cardNumber() const { return m_cardNumber; }
    void setCardNumber(const QString &number) { assignField(m_cardNumber, number); }
    QString rfid() const { return m_rfid; }
    void setRfid(const QString &rfid) { assignField(m_rfid, rfid); }
    // -1 while the stored provider names no enumerator.
    PageProvider provider() const { return m_provider; }
    void setProvider(PageProvider provider);
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    // " " (None), then the providers users may choose; Fleet One is not offered.
    ComboBoxListModel *providerModel() const { return m_providerModel; }

    // The display text of a provider: " " for None, "" for 4 and unknown values.
    static QString fuelCardProviderText(int provider);

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the record from a reply row (load and create replies); a new record
    // takes the row's "id". An empty row changes nothing.
    void loadFromMap(const QVariantMap &row);
    // "provider" of the body: the enumerator's name, or the stored value unchanged
    // while it names no enumerator and the user chose none.
    QVariant providerValue() const;

    ComboBoxListModel *m_providerModel = nullptr;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    QString m_cardNumber;
    QString m_rfid;
    PageProvider m_provider = None;
    // The server's "provider" as read, kept while it names no enumerator.
    QVariant m_storedProvider;
    bool m_active = true;
};
