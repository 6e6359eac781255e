/*
 * Exposes a record's fields as Qt properties: the setters take edits, the getters return cached
 * members, and body() gathers the values for saving. Loading, saving, counters and child tables
 * are handled by protected slots that override EditModel, so they are reached through the base
 * editor and not called by the page. The page calls the invokable methods instead, and the
 * mail-related ones answer through signals because they return nothing. The child table objects
 * stay the same for the life of the editor, and a change of carrier rebinds them.
 */
#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>

// Forward declarations are enough for the pointers below. Converting a pointer to one of the table
// classes into TableModel * needs the full class, which is why those getters have no body here.
class CarrierCommentsListModel;
class CarrierSettlementsListModel;
class FilesListHttpModel;
class HttpTableListModel;
class TableFilterModel;

// The editor of one outside carrier: its profile and address, registration
// numbers, credit and compliance dates and flags, safety rating and Macropoint id;
// the tables of its files, comments, contacts, insurance policies, charges and
// settlements, bound to the carrier whenever its id changes; and the actions on
// its settlements: view, save and e-mail the settlement's document, stamp the
// e-mail date and delete the settlement.
class CarrierModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString scac READ scac WRITE setScac NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY dataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY dataChanged)
    Q_PROPERTY(QString usdot READ usdot WRITE setUsdot NOTIFY dataChanged)
    Q_PROPERTY(QString mcNumber READ mcNumber WRITE setMcNumber NOTIFY dataChanged)
    Q_PROPERTY(QString legalName READ legalName WRITE setLegalName NOTIFY dataChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber WRITE setPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString faxNumber READ faxNumber WRITE setFaxNumber NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString taxId READ taxId WRITE setTaxId NOTIFY dataChanged)
    Q_PROPERTY(QString website READ website WRITE setWebsite NOTIFY dataChanged)
    Q_PROPERTY(QString eldProvider READ eldProvider WRITE setEldProvider NOTIFY dataChanged)
    Q_PROPERTY(QString tmsProvider READ tmsProvider WRITE setTmsProvider NOTIFY dataChanged)
    Q_PROPERTY(QString factoringCompany READ factoringCompany WRITE setFactoringCompany NOTIFY dataChanged)
    Q_PROPERTY(QString macropointCarrierId READ macropointCarrierId WRITE setMacropointCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QDate contractDate READ contractDate WRITE setContractDate NOTIFY dataChanged)
    Q_PROPERTY(QDate creditCheckDate READ creditCheckDate WRITE setCreditCheckDate NOTIFY dataChanged)
    Q_PROPERTY(QDate safetyRatingDate READ safetyRatingDate WRITE setSafetyRatingDate NOTIFY dataChanged)
    Q_PROPERTY(uint daysToPay READ daysToPay WRITE setDaysToPay NOTIFY dataChanged)
    Q_PROPERTY(SafetyRating safetyRating READ safetyRating WRITE setSafetyRating NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool monitor READ monitor WRITE setMonitor NOTIFY dataChanged)
    Q_PROPERTY(bool certInsOnFile READ certInsOnFile WRITE setCertInsOnFile NOTIFY dataChanged)
    Q_PROPERTY(bool f1099 READ f1099 WRITE setF1099 NOTIFY dataChanged)
    Q_PROPERTY(bool creditApproved READ creditApproved WRITE setCreditApproved NOTIFY dataChanged)
    Q_PROPERTY(bool macropointCarrierIdVisible READ macropointCarrierIdVisible NOTIFY macropointCarrierIdVisibleChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged)
    Q_PROPERTY(ComboBoxListModel *safetyRatingModel READ safetyRatingModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *contactsModel READ contactsModel CONSTANT)
    Q_PROPERTY(TableModel *insuranceModel READ insuranceModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *settlementsModel READ settlementsModel CONSTANT)

public:
    // Travels as the enumerator's name.
    enum SafetyRating {
        // The names matter more than the numbers outside the program: renaming an enumerator
        // changes the text that is sent, and a rating already stored under the old name would no
        // longer match.
        None = 0,
        Satisfactory = 1,
        Conditional = 2,
        Unsatisfactory = 3,
    };
    // Registers the enumerators with the meta-object, so a value can be turned into its name and
    // back, for instance 2 and "Conditional". It has to stand after the enum and inside the class.
    Q_ENUM(SafetyRating)

    explicit CarrierModel(QObject *parent = nullptr);
    ~CarrierModel() override;

    QString name() const { return m_name; }
    QString scac() const { return m_scac; }
    QString address() const { return m_address; }
    QString city() const { return m_city; }
    QString state() const { return m_state; }
    QString zip() const { return m_zip; }
    QString country() const { return m_country; }
    QString usdot() const { return m_usdot; }
    QString mcNumber() const { return m_mcNumber; }
    QString legalName() const { return m_legalName; }
    QString phoneNumber() const { return m_phoneNumber; }
    QString faxNumber() const { return m_faxNumber; }
    QString email() const { return m_email; }
    QString taxId() const { return m_taxId; }
    QString website() const { return m_website; }
    QString eldProvider() const { return m_eldProvider; }
    QString tmsProvider() const { return m_tmsProvider; }
    QString factoringCompany() const { return m_factoringCompany; }
    QString macropointCarrierId() const { return m_macropointCarrierId; }
    QDate contractDate() const { return m_contractDate; }
    QDate creditCheckDate() const { return m_creditCheckDate; }
    QDate safetyRatingDate() const { return m_safetyRatingDate; }
    uint daysToPay() const { return m_daysToPay; }
    SafetyRating safetyRating() const { return m_safetyRating; }
    bool active() const { return m_active; }
    bool monitor() const { return m_monitor; }
    bool certInsOnFile() const { return m_certInsOnFile; }
    bool f1099() const { return m_f1099; }
    bool creditApproved() const { return m_creditApproved; }
    // Read-only for the page: the property has no WRITE and the setter is private, so visibility
    // is decided inside the class.
    bool macropointCarrierIdVisible() const { return m_macropointCarrierIdVisible; }
    bool waitForFile() const { return m_waitForFile; }

    // Nearly all the setters share the inherited dataChanged() as their notification. One emission
    // therefore makes bindings on all of those properties read again, not just the one that was
    // edited.
    void setName(const QString &value);
    void setScac(const QString &value);
    void setAddress(const QString &value);
    void setCity(const QString &value);
    void setState(const QString &value);
    // Announced by zipChanged() alone.
    void setZip(const QString &value);
    void setCountry(const QString &value);
    void setUsdot(const QString &value);
    void setMcNumber(const QString &value);
    void setLegalName(const QString &value);
    void setPhoneNumber(const QString &value);
    void setFaxNumber(const QString &value);
    void setEmail(const QString &value);
    void setTaxId(const QString &value);
    void setWebsite(const QString &value);
    void setEldProvider(const QString &value);
    void setTmsProvider(const QString &value);
    void setFactoringCompany(const QString &value);
    void setMacropointCarrierId(const QString &value);
    // A default-constructed QDate is null and invalid, so passing one stands for "no date". The
    // same holds for the two date setters below.
    void setContractDate(const QDate &value);
    void setCreditCheckDate(const QDate &value);
    void setSafetyRatingDate(const QDate &value);
    // Unsigned, so a negative number cannot be represented: with a 32-bit uint, -1 converted to
    // this type becomes 4294967295 days.
    void setDaysToPay(uint value);
    // The enum type does not by itself keep out other numbers. A value such as 4 has no
    // enumerator, and safetyRatingText(4) gives empty text.
    void setSafetyRating(SafetyRating value);
    void setActive(bool value);
    void setMonitor(bool value);
    void setCertInsOnFile(bool value);
    void setF1099(bool value);
    void setCreditApproved(bool value);
    // Public, unlike the setter for the Macropoint id's visibility, so the page can change the
    // flag as well as watch it.
    void setWaitForFile(bool value);

    // The model properties are CONSTANT, so bindings read each pointer once and are never told of
    // a new one. Replacing a model object later would leave views on the old pointer; change the
    // contents of the existing model instead.
    ComboBoxListModel *safetyRatingModel() const { return m_safetyRatingModel; }
    TableModel *filesModel() const;
    TableModel *commentsModel() const;
    TableModel *contactsModel() const;
    TableModel *insuranceModel() const;
    TableModel *chargesModel() const;
    TableModel *settlementsModel() const;

    // The save body: the 29 keys of the record.
    QVariantMap body() const;

    // A new filter (the caller owns it) of the orders of this carrier.
    Q_INVOKABLE TableFilterModel *ordersFilterModel() const;
    // Delete one record of the carrier and reload its table; an id that cannot
    // name a record sends nothing.
    Q_INVOKABLE void deleteContact(const QString &id);
    Q_INVOKABLE void deleteInsurance(const QString &id);
    Q_INVOKABLE void deleteCharge(const QString &chargeId);
    Q_INVOKABLE void deleteSettlement(const QString &settlementId);
    // The settlement's document for the page's viewer, shown under fileName.
    Q_INVOKABLE void viewSettlement(const QString &settlementId, const QString &fileName);
    // The settlement's document saved to the local file fileName; a file already
    // there is replaced only by a complete copy.
    Q_INVOKABLE void downloadSettlement(const QString &settlementId, const QString &fileName);
    // Feeds the e-mail composer: the carrier as recipient, the document and the
    // settlement's files as attachments; waitForFile is true meanwhile.
    Q_INVOKABLE void sendSettlement(const QString &settlementId);
    // Separate from sendSettlement(), which fills the composer, so the caller can choose the
    // moment at which the date is stamped.
    Q_INVOKABLE void updateEmailSentDate(const QString &settlementId);

signals:
    // An attachment reaches the composer in one of two forms: its bytes held in memory, as here,
    // or a name, address and size through addUrl(). A listener has to connect to both to receive
    // everything.
    void addAttachment(QString name, QByteArray file);
    void addUrl(QString name, QString url, uint size);
    // The e-mail comes before the name, whereas the two signals above put the name first. Both
    // arguments are QString, so swapping them still compiles.
    void addContact(QString email, QString name);
    void waitForFileChanged();
    void macropointCarrierIdVisibleChanged();
    // Since zip does not use dataChanged(), code that changes m_zip has to emit this signal too,
    // including after a load, or bindings on zip keep the old text.
    void zipChanged();

protected slots:
    void loadExisting() override;
    void saveItem() override;
    // The child tables depend on the carrier's id, so they have to be pointed at the new id when
    // it changes; otherwise they would go on showing another carrier's rows.
    void updateChildModels() override;
    void loadCounters() override;

private:
    // The counterpart of body(): one fills the members, the other sends them. A field added to
    // only one side would be lost on loading or on saving.
    void readRecord();
    // Takes the table as the base TableModel, so one helper can serve both the HttpTableListModel
    // tables and the settlements table, which has its own class.
    void deleteChild(const QString &segment, const QString &id, TableModel *table);
    void setMacropointCarrierIdVisible(bool visible);

    // The pointers are null until assigned, and this getter returns its pointer unchecked. The
    // tables are kept under their own classes so that this class can use what those add, while
    // callers see only TableModel.
    ComboBoxListModel *m_safetyRatingModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    CarrierCommentsListModel *m_commentsModel = nullptr;
    HttpTableListModel *m_contactsModel = nullptr;
    HttpTableListModel *m_insuranceModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    CarrierSettlementsListModel *m_settlementsModel = nullptr;

    // The record is made of 19 strings, 3 dates, the days to pay, the rating and 5 flags, which
    // adds up to the 29 keys of body(). A new field needs a member, a property and a place in the
    // saved body, and that count then changes.
    QString m_name;
    QString m_scac;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_zip;
    QString m_country;
    QString m_usdot;
    QString m_mcNumber;
    QString m_legalName;
    QString m_phoneNumber;
    QString m_faxNumber;
    QString m_email;
    QString m_taxId;
    QString m_website;
    QString m_eldProvider;
    QString m_tmsProvider;
    QString m_factoringCompany;
    QString m_macropointCarrierId;
    QDate m_contractDate;
    QDate m_creditCheckDate;
    QDate m_safetyRatingDate;
    // Zero is also the starting value, so "not entered" and "zero days" look the same here.
    uint m_daysToPay = 0;
    SafetyRating m_safetyRating = None;
    // The rating text as loaded, sent back while the rating has no name here.
    QString m_loadedSafetyRating;
    // The one flag that starts as true: before anything is loaded or edited, a carrier counts as
    // active.
    bool m_active = true;
    bool m_monitor = false;
    bool m_certInsOnFile = false;
    bool m_f1099 = false;
    bool m_creditApproved = false;
    // This flag and the next are state of the editor rather than of the carrier, and they are not
    // among the 29 fields counted above.
    bool m_macropointCarrierIdVisible = false;
    bool m_waitForFile = false;
};

// The shown text of a safety rating value: " " for None, empty outside the enumeration.
QString safetyRatingText(int rating);
