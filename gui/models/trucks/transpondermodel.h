#pragma once

#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QString>
#include <QVariant>

// The editor of one toll transponder: its number, the provider that issued it,
// whether it is active, and the driver and truck that carry it.
class TransponderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(TollProvidersModel::Provider provider READ provider WRITE setProvider NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(QString transponderNumber READ transponderNumber WRITE setTransponderNumber NOTIFY dataChanged)

public:
    explicit TransponderModel(QObject *parent = nullptr);

    // " " (Empty), then the providers users may choose; E-ZPass is not offered.
    ComboBoxListModel *providerModel() const { return m_providerModel; }
    // Record ids: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id) { assignIdField(m_driverId, id); }
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }
    // -1 while the stored provider names no enumerator.
    TollProvidersModel::Provider provider() const { return m_provider; }
    void setProvider(TollProvidersModel::Provider provider);
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    QString transponderNumber() const { return m_transponderNumber; }
    void setTransponderNumber(const QString &number) { assignField(m_transponderNumber, number); }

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
    TollProvidersModel::Provider m_provider = TollProvidersModel::Empty;
    // The server's "provider" as read, kept while it names no enumerator.
    QVariant m_storedProvider;
    bool m_active = true;
    QString m_transponderNumber;
};
