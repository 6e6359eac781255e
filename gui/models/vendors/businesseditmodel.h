#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QMetaEnum>
#include <QString>
#include <QVariantMap>

class FilesListHttpModel;

// The base of the vendor and invoicing company editors: a business paid or paying
// by NACHA files, with its contact person, address, registration numbers, tax id,
// bank data and files, at "<collection>[/<id>]". Each editor adds its own name,
// kinds and fields.
class BusinessEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY dataChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY dataChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY dataChanged)
    Q_PROPERTY(QString bankName READ bankName WRITE setBankName NOTIFY dataChanged)
    Q_PROPERTY(QString bankNumber READ bankNumber WRITE setBankNumber NOTIFY dataChanged)
    Q_PROPERTY(QString originatorIdentifier READ originatorIdentifier WRITE setOriginatorIdentifier NOTIFY dataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber WRITE setPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString routing READ routing WRITE setRouting NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString taxID READ taxID WRITE setTaxID NOTIFY dataChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY dataChanged)
    Q_PROPERTY(QString faxNumber READ faxNumber WRITE setFaxNumber NOTIFY dataChanged)
    Q_PROPERTY(QString mcNumber READ mcNumber WRITE setMcNumber NOTIFY dataChanged)
    Q_PROPERTY(QString usdot READ usdot WRITE setUsdot NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)

public:
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &value);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &value);
    QString accountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value);
    QString bankName() const { return m_bankName; }
    void setBankName(const QString &value);
    QString bankNumber() const { return m_bankNumber; }
    void setBankNumber(const QString &value);
    QString originatorIdentifier() const { return m_originatorIdentifier; }
    void setOriginatorIdentifier(const QString &value);
    QString city() const { return m_city; }
    void setCity(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &value);
    QString routing() const { return m_routing; }
    void setRouting(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString taxID() const { return m_taxID; }
    void setTaxID(const QString &value);
    QString zip() const { return m_zip; }
    void setZip(const QString &value);
    QString country() const { return m_country; }
    void setCountry(const QString &value);
    QString faxNumber() const { return m_faxNumber; }
    void setFaxNumber(const QString &value);
    QString mcNumber() const { return m_mcNumber; }
    void setMcNumber(const QString &value);
    QString usdot() const { return m_usdot; }
    void setUsdot(const QString &value);
    bool active() const { return m_active; }
    void setActive(bool active);
    TableModel *filesModel() const;

    // Whether the whole text is "XX-XXXXXXX" or "XXX-XX-XXXX" with ASCII digits.
    static bool isValidTaxId(const QString &taxId);
    // The refusal of a tax id outside the two forms.
    static QString taxIdFormatMessage();

signals:
    void zipChanged();

protected:
    // collection: "vendors" or "companies"; filesTable: the files list's table;
    // readError and saveError: the error texts of a record id that names no path.
    BusinessEditModel(const QString &viewSource, const QString &collection, const QString &filesTable,
                      const QString &readError, const QString &saveError, QObject *parent);

    FilesListHttpModel *files() const { return m_filesModel; }
    // A text of recordData; null reads as the empty text.
    QString recordText(const char *key) const;
    // What the save sends for an enumeration: the name of value, or for a value
    // without a name what the record had under key, as the server sent it.
    QVariant keyOrLoaded(const QMetaEnum &meta, int value, const QString &key) const;
    // Reads the shared fields from recordData; an editor reads its own after them.
    virtual void readRecord();
    // Reads the editor's kinds after the record's dataChanged(): their setters announce them.
    virtual void readKinds() {}
    // The save body: the shared fields; an editor adds its own.
    virtual QVariantMap body() const;

    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    const QString m_collection;
    const QString m_readError;
    const QString m_saveError;
    FilesListHttpModel *m_filesModel;
    QString m_firstName;
    QString m_lastName;
    QString m_accountNumber;
    QString m_address;
    QString m_bankName;
    QString m_bankNumber;
    QString m_originatorIdentifier;
    QString m_city;
    QString m_comments;
    QString m_email;
    QString m_name;
    QString m_phoneNumber;
    QString m_routing;
    QString m_state;
    QString m_taxID;
    QString m_zip;
    QString m_country;
    QString m_faxNumber;
    QString m_mcNumber;
    QString m_usdot;
    bool m_active = true;
};
