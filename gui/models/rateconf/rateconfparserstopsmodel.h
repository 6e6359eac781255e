#pragma once

#include "gui/models/rateconf/rateconfstop.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

class ComboBoxListModel;

// The stops of a load read from a rate confirmation, in their order: always
// with an order pickup (the shipper) and an order delivery (the consignee).
class RateConfParserStopsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *typesModel READ typesModel CONSTANT)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        AddressRole,
        CityRole,
        StateRole,
        ZipRole,
        CountryRole,
        DateFromRole,
        DateToRole,
        PhoneRole,
        TypeRole,
    };
    Q_ENUM(Roles)

    explicit RateConfParserStopsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    QAbstractListModel *typesModel() const;

    Q_INVOKABLE void addStop(int index);
    Q_INVOKABLE void removeStop(int index);
    Q_INVOKABLE void move(int from, int to, int n);

    // Replaces the stops with those of a parse reply and collects their numbers.
    void setStops(const QVariantList &stops);
    QVariantList stopsJson() const;
    Q_INVOKABLE QString stopTitle(int index) const;
    // Takes a valid record id for the stop; anything else changes nothing.
    void setLocationId(int index, const QString &id);
    QStringList pickupNumbers() const { return m_pickupNumbers; }
    QStringList deliveryNumbers() const { return m_deliveryNumbers; }
    const QList<RateConfStop> &stops() const { return m_stops; }

private:
    QList<RateConfStop> m_stops;
    QStringList m_pickupNumbers;
    QStringList m_deliveryNumbers;
    ComboBoxListModel *m_types;
};
