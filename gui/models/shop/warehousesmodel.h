#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

class HttpResult;

// The editor of one warehouse of the shop: its name, the staff user who keeps it,
// its location and the margin work orders add to the parts taken from it. The
// location's address is shown only; it is neither loaded nor sent.
class WarehousesModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY dataChanged)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY dataChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY dataChanged)
    Q_PROPERTY(QString fullAddress READ fullAddress WRITE setFullAddress NOTIFY locationChanged)

public:
    explicit WarehousesModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    // Record ids: a text reading as 0 is stored as the empty text.
    QString user() const { return m_user; }
    void setUser(const QString &user);
    QString location() const { return m_location; }
    void setLocation(const QString &location);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    QString fullAddress() const { return m_fullAddress; }
    void setFullAddress(const QString &fullAddress);

    // The address shown under the location: the given text for a valid location
    // id, empty otherwise. Always signals locationChanged().
    Q_INVOKABLE void updateLocationAddress(const QString &locationId, const QString &fullAddress);

signals:
    void locationChanged();

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();

    QString m_name;
    QString m_user;
    QString m_location;
    double m_margin = 0;
    QString m_fullAddress;
};
