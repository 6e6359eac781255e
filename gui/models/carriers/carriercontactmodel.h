/*
 * Declares the contact editor for carriers, which keeps three fields of its own and leaves the
 * rest, including the owner's id, to the shared contact editor.
 */
#pragma once

#include "gui/models/edit/contacteditmodel.h"

// One contact person of a carrier, at "carriers/<carrierId>/contacts[/<id>]".
// The carrier page sets the carrier id; a load never changes it.
class CarrierContactModel : public ContactEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString tollFreeNumber READ tollFreeNumber WRITE setTollFreeNumber NOTIFY dataChanged)
    Q_PROPERTY(QString afterHoursNumber READ afterHoursNumber WRITE setAfterHoursNumber NOTIFY dataChanged)
    Q_PROPERTY(bool primary READ primary WRITE setPrimary NOTIFY dataChanged)

public:
    explicit CarrierContactModel(QObject *parent = nullptr);

    // No member backs this property: the carrier id is the base class's owner id under another
    // name.
    QString carrierId() const { return ownerId(); }
    void setCarrierId(const QString &id) { setOwnerId(id); }
    QString tollFreeNumber() const { return m_tollFreeNumber; }
    void setTollFreeNumber(const QString &value);
    QString afterHoursNumber() const { return m_afterHoursNumber; }
    void setAfterHoursNumber(const QString &value);
    bool primary() const { return m_primary; }
    void setPrimary(bool value);

    QVariantMap body() const override;

protected:
    // The fields below must be handled in this method, in readContact() and in body() alike, or a
    // value would survive a reset, a load or be left out of a save.
    void clearData() override;
    void readContact() override;

private:
    QString m_tollFreeNumber;
    QString m_afterHoursNumber;
    bool m_primary = false;
};
