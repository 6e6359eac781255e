#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <functional>

class HttpResult;

// The save reply of the partners' sub-record editors (contacts, insurance): a
// record still new takes the reply's "id" (none leaves it new), the reply's error
// text becomes the editor's (through setErrorText, the editor's own setter), and
// saved() tells whether it is empty and no error code came.
void applySaveReply(EditModel &editor, const HttpResult &result,
                    const std::function<void(const QString &)> &setErrorText);

// One contact person of a carrier, at "carriers/<carrierId>/contacts[/<id>]".
// The carrier page sets the carrier id; a load never changes it.
class CarrierContactModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString fax READ fax WRITE setFax NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString tollFreeNumber READ tollFreeNumber WRITE setTollFreeNumber NOTIFY dataChanged)
    Q_PROPERTY(QString afterHoursNumber READ afterHoursNumber WRITE setAfterHoursNumber NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(bool primary READ primary WRITE setPrimary NOTIFY dataChanged)

public:
    explicit CarrierContactModel(QObject *parent = nullptr);

    QString carrierId() const { return m_carrierId.text(); }
    void setCarrierId(const QString &id);
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString title() const { return m_title; }
    void setTitle(const QString &value);
    QString phone() const { return m_phone; }
    void setPhone(const QString &value);
    QString fax() const { return m_fax; }
    void setFax(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString tollFreeNumber() const { return m_tollFreeNumber; }
    void setTollFreeNumber(const QString &value);
    QString afterHoursNumber() const { return m_afterHoursNumber; }
    void setAfterHoursNumber(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    bool primary() const { return m_primary; }
    void setPrimary(bool value);

    QVariantMap body() const;

protected:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QString path(const char *action);

    DB::ForeignKey m_carrierId;
    QString m_name;
    QString m_title;
    QString m_phone;
    QString m_fax;
    QString m_email;
    QString m_tollFreeNumber;
    QString m_afterHoursNumber;
    QString m_comments;
    bool m_primary = false;
    quint64 m_loadSerial = 0;
};
