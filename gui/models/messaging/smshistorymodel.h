#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDateTime>

// One sent or received text message as the gateway recorded it, with its
// delivery details; read-only: the record is never written back.
class SmsHistoryModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString apiVersion READ apiVersion WRITE setApiVersion NOTIFY dataChanged)
    Q_PROPERTY(QString direction READ direction WRITE setDirection NOTIFY dataChanged)
    Q_PROPERTY(QString errorCode READ errorCode WRITE setErrorCode NOTIFY dataChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY dataChanged)
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY dataChanged)
    Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY dataChanged)
    Q_PROPERTY(QString priceUnit READ priceUnit WRITE setPriceUnit NOTIFY dataChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY dataChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(QString to READ to WRITE setTo NOTIFY dataChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateCreated READ dateCreated WRITE setDateCreated NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateSent READ dateSent WRITE setDateSent NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateUpdated READ dateUpdated WRITE setDateUpdated NOTIFY dataChanged)
    Q_PROPERTY(QDateTime userCreatedDate READ userCreatedDate WRITE setUserCreatedDate NOTIFY dataChanged)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY dataChanged)
public:
    explicit SmsHistoryModel(QObject *parent = nullptr);

    QString apiVersion() const { return m_apiVersion; }
    void setApiVersion(const QString &value) { assignField(m_apiVersion, value); }
    QString direction() const { return m_direction; }
    void setDirection(const QString &value) { assignField(m_direction, value); }
    QString errorCode() const { return m_errorCode; }
    void setErrorCode(const QString &value) { assignField(m_errorCode, value); }
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &value) { assignField(m_errorMessage, value); }
    QString from() const { return m_from; }
    void setFrom(const QString &value) { assignField(m_from, value); }
    QString price() const { return m_price; }
    void setPrice(const QString &value) { assignField(m_price, value); }
    QString priceUnit() const { return m_priceUnit; }
    void setPriceUnit(const QString &value) { assignField(m_priceUnit, value); }
    QString id() const { return m_id; }
    // A text that reads as 0 is kept as the empty text.
    void setId(const QString &value) { assignField(m_id, DB::ForeignKey(value).text()); }
    QString status() const { return m_status; }
    void setStatus(const QString &value) { assignField(m_status, value); }
    QString to() const { return m_to; }
    void setTo(const QString &value) { assignField(m_to, value); }
    QString user() const { return m_user; }
    void setUser(const QString &value) { assignField(m_user, value); }
    QDateTime dateCreated() const { return m_dateCreated; }
    void setDateCreated(const QDateTime &value) { assignField(m_dateCreated, value); }
    QDateTime dateSent() const { return m_dateSent; }
    void setDateSent(const QDateTime &value) { assignField(m_dateSent, value); }
    QDateTime dateUpdated() const { return m_dateUpdated; }
    void setDateUpdated(const QDateTime &value) { assignField(m_dateUpdated, value); }
    QDateTime userCreatedDate() const { return m_userCreatedDate; }
    void setUserCreatedDate(const QDateTime &value) { assignField(m_userCreatedDate, value); }
    QString body() const { return m_body; }
    void setBody(const QString &value) { assignField(m_body, value); }

    void loadExisting() override;
    // Nothing to write: a save ends at once, successfully, without a request.
    void saveItem() override;

public slots:
    // Reads the record again, without the load's own steps (loading state, error text).
    void updateData();

private:
    void readRecord();

    QString m_apiVersion;
    QString m_direction;
    QString m_errorCode;
    QString m_errorMessage;
    QString m_from;
    QString m_price;
    QString m_priceUnit;
    QString m_id;
    QString m_status;
    QString m_to;
    QString m_user;
    QDateTime m_dateCreated;
    QDateTime m_dateSent;
    QDateTime m_dateUpdated;
    QDateTime m_userCreatedDate;
    QString m_body;
};
