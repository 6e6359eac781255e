#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>

// The tenants (carrier companies) that a login reply offers when one login belongs
// to several of them. Created by the login model for each such reply.
class TenantsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum TenantsListModelRoles {
        TextRole = Qt::UserRole + 1,
        IdRole,
        McNumberRole,
        DotNumberRole,
    };
    Q_ENUM(TenantsListModelRoles)

    explicit TenantsListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTenants(const QJsonArray &tenants);
    void clear();

private:
    struct Tenant
    {
        QString id;
        QString name;
        QString mcNumber;
        QString dotNumber;
    };

    QList<Tenant> m_tenants;
};
