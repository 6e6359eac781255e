#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

class ComboBoxListModel;
class GenderComboBoxListModel;
class HttpTableListModel;
class TableModel;
class TaxFormComboBoxListModel;
class UserRightsTreeModel;
class UserSettlementsListModel;

// The editor of one staff user of the company: the record, its type with the
// type's preset rights, the rights as a tree, the load-pay settings and the
// user's charges, recurring charges and settlements. Pages see the enumerations
// as the enum holder User.
class UserModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY dataChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY dataChanged)
    Q_PROPERTY(QString extention MEMBER m_extention NOTIFY dataChanged)
    Q_PROPERTY(QString phoneNumber MEMBER m_phoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString cellPhoneNumber MEMBER m_cellPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString personalEmail MEMBER m_personalEmail NOTIFY dataChanged)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY dataChanged)
    Q_PROPERTY(QString city MEMBER m_city NOTIFY dataChanged)
    Q_PROPERTY(QString state MEMBER m_state NOTIFY dataChanged)
    Q_PROPERTY(QString country MEMBER m_country NOTIFY dataChanged)
    Q_PROPERTY(QString zip MEMBER m_zip NOTIFY dataChanged)
    Q_PROPERTY(QString comments MEMBER m_comments NOTIFY dataChanged)
    Q_PROPERTY(QString ssn MEMBER m_ssn NOTIFY dataChanged)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY dataChanged)
    Q_PROPERTY(QString initialEmail READ initialEmail NOTIFY dataChanged)
    Q_PROPERTY(QString clientVersion MEMBER m_clientVersion NOTIFY dataChanged)
    Q_PROPERTY(QString ipAddress MEMBER m_ipAddress NOTIFY dataChanged)
    Q_PROPERTY(QDateTime connectDate MEMBER m_connectDate NOTIFY dataChanged)
    Q_PROPERTY(QDate birthDate MEMBER m_birthDate NOTIFY dataChanged)
    Q_PROPERTY(QDate hireDate MEMBER m_hireDate NOTIFY dataChanged)
    Q_PROPERTY(QDate reviewDate MEMBER m_reviewDate NOTIFY dataChanged)
    Q_PROPERTY(QDate terminationDate MEMBER m_terminationDate NOTIFY dataChanged)
    Q_PROPERTY(bool active MEMBER m_active NOTIFY dataChanged)
    Q_PROPERTY(bool smsEnabled MEMBER m_smsEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool emailEnabled MEMBER m_emailEnabled NOTIFY dataChanged)
    Q_PROPERTY(bool userPasswordCreated MEMBER m_userPasswordCreated NOTIFY dataChanged)
    Q_PROPERTY(double flatPayment MEMBER m_flatPayment NOTIFY dataChanged)
    Q_PROPERTY(double expressCodesLimit MEMBER m_expressCodesLimit NOTIFY dataChanged)
    Q_PROPERTY(int gender MEMBER m_gender NOTIFY dataChanged)
    Q_PROPERTY(bool systemUser READ systemUser WRITE setSystemUser NOTIFY systemUserChanged)
    Q_PROPERTY(double paymentValue READ paymentValue WRITE setPaymentValue NOTIFY paymentValueChanged)
    Q_PROPERTY(int taxForm READ taxForm WRITE setTaxForm NOTIFY taxFormChanged)
    Q_PROPERTY(int paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY loadChanged)
    Q_PROPERTY(int accountType READ accountType WRITE setAccountType NOTIFY accountTypeChanged)
    Q_PROPERTY(QString rightLabel READ rightLabel WRITE setRightLabel NOTIFY rightLabelChanged)
    Q_PROPERTY(QString payToId READ payToId WRITE setPayToId NOTIFY payToChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile NOTIFY waitForFileChanged)

    Q_PROPERTY(bool isSystemGroupEnabled READ isSystemGroupEnabled NOTIFY isSystemGroupEnabledChanged)
    Q_PROPERTY(bool doDefaultChargesSetInPreferences READ doDefaultChargesSetInPreferences
                   NOTIFY doDefaultChargesSetInPreferencesChanged)
    Q_PROPERTY(bool isLoadEnabled READ isLoadEnabled NOTIFY isLoadEnabledChanged)
    Q_PROPERTY(QString loadDisabilityReason READ loadDisabilityReason NOTIFY loadDisabilityReasonChanged)

    Q_PROPERTY(ComboBoxListModel *userType READ userType CONSTANT)
    Q_PROPERTY(GenderComboBoxListModel *genderModel READ genderModel CONSTANT)
    Q_PROPERTY(TaxFormComboBoxListModel *taxFormModel READ taxFormModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *loadModel READ loadModel CONSTANT)
    Q_PROPERTY(UserRightsTreeModel *userRightsModel READ userRightsModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *recurringChargesModel READ recurringChargesModel CONSTANT)
    Q_PROPERTY(TableModel *settlementsModel READ settlementsModel CONSTANT)

public:
    enum Type {
        None = 0,
        Dispatcher = 1,
        Safety = 2,
        Accounting = 3,
        Administrator = 4,
        Trial = 5,
        ShopUser = 6,
        Manager = 7,
        DataEntry = 8,
    };
    Q_ENUM(Type)

    // How the user's load pay is computed (the page's "Load" choice).
    enum class PaymentMethod {
        None = 0,
        Margin = 1,
        Rate = 2,
        GrossPay = 3,
        Total = 4,
        Flat = 5,
    };
    Q_ENUM(PaymentMethod)

    // The values of the gender and tax-form pickers, so the page reads them from one holder.
    enum class Gender {
        None = 0,
        Male = 1,
        Female = 2,
    };
    Q_ENUM(Gender)

    enum class TaxForm {
        None = 0,
        F1099 = 1,
        W2 = 2,
    };
    Q_ENUM(TaxForm)

    explicit UserModel(QObject *parent = nullptr);
    ~UserModel() override;

    // The shown text of a type; empty for a value outside the enumeration.
    static QString typeName(int type);
    // The rights string a new user of `type` starts with; empty for an
    // Administrator (no limits) and for a type outside the enumeration.
    static QString presetRights(int type);
    // Saves the document of settlement `id` to the local file `fileName` for the
    // editor: a reply error goes to the editor's error(); an empty document or a
    // file that cannot be written gives "Could not write the file to selected
    // directory!" and leaves a file already there as it was. An id that cannot
    // name a record sends nothing.
    static void downloadSettlement(EditModel *editor, const QString &id, const QString &fileName);

    QString initialEmail() const { return m_initialEmail; }
    bool systemUser() const { return m_systemUser; }
    void setSystemUser(bool systemUser);
    double paymentValue() const { return m_paymentValue; }
    void setPaymentValue(double value);
    int taxForm() const { return m_taxForm; }
    void setTaxForm(int taxForm);
    int paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(int method);
    int accountType() const { return m_accountType; }
    void setAccountType(int type);
    QString rightLabel() const { return m_rightLabel; }
    void setRightLabel(const QString &rights);
    QString payToId() const { return m_payToId.text(); }
    void setPayToId(const QString &id);
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &id);
    bool waitForFile() const { return m_waitForFile; }

    bool isSystemGroupEnabled() const { return m_isSystemGroupEnabled; }
    bool doDefaultChargesSetInPreferences() const { return m_doDefaultChargesSet; }
    bool isLoadEnabled() const { return m_isLoadEnabled; }
    QString loadDisabilityReason() const { return m_loadDisabilityReason; }

    ComboBoxListModel *userType() const { return m_userType; }
    GenderComboBoxListModel *genderModel() const { return m_genderModel; }
    TaxFormComboBoxListModel *taxFormModel() const { return m_taxFormModel; }
    ComboBoxListModel *loadModel() const { return m_loadModel; }
    UserRightsTreeModel *userRightsModel() const { return m_userRightsModel; }
    TableModel *chargesModel() const;
    TableModel *recurringChargesModel() const;
    TableModel *settlementsModel() const;

    // Asks the server to create the charges the user's recurring charges have due.
    Q_INVOKABLE void createRecurringCharges();
    Q_INVOKABLE void deleteCharge(const QString &id);
    Q_INVOKABLE void deleteRecurringCharge(const QString &id);
    Q_INVOKABLE void deleteSettlement(const QString &settlementId);
    Q_INVOKABLE void viewSettlement(const QString &settlementId, const QString &fileName);
    Q_INVOKABLE void downloadSettlement(const QString &settlementId, const QString &fileName);
    // Gathers the attachment (addUrl) and the recipient (addContact) of a
    // settlement's e-mail; waitForFile holds until both answers are in.
    Q_INVOKABLE void sendSettlement(const QString &settlementId);
    Q_INVOKABLE void updateEmailSentDate(const QString &settlementId);

signals:
    void systemUserChanged();
    void paymentValueChanged();
    void taxFormChanged();
    void loadChanged();
    void accountTypeChanged();
    void rightLabelChanged();
    void payToChanged();
    void waitForFileChanged();
    void isSystemGroupEnabledChanged();
    void doDefaultChargesSetInPreferencesChanged();
    void isLoadEnabledChanged();
    void loadDisabilityReasonChanged();
    void addUrl(QString name, QString url, uint size);
    void addContact(QString email, QString name);

public slots:
    void validate() override;

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    void fillLists();
    void installTables();
    void readRecord();
    QVariantMap saveBody() const;
    void takeSaveReply(const HttpResult &result);
    void requestCompaniesWithCharges();
    void setCompaniesWithCharges(const QSet<qint64> &companies);
    // Recomputes the derived values and runs the load-pay reset when they disable it.
    void updateDerived();
    void setWaitForFile(bool wait);
    // "users/<user>/<segment>/<id>"; empty when either id cannot name a record.
    QString userChildPath(const char *segment, const QString &id) const;
    // Sends one change of a sub-record; a failure goes to error(), a success reloads table.
    void act(bool post, const QString &path, TableModel *table, bool queued);

    QString m_name;
    QString m_title;
    QString m_extention;
    QString m_phoneNumber;
    QString m_cellPhoneNumber;
    QString m_personalEmail;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_country;
    QString m_zip;
    QString m_comments;
    QString m_ssn;
    QString m_email;
    QString m_initialEmail;
    QString m_clientVersion;
    QString m_ipAddress;
    QDateTime m_connectDate;
    QDate m_birthDate;
    QDate m_hireDate;
    QDate m_reviewDate;
    QDate m_terminationDate;
    bool m_active = true;
    bool m_smsEnabled = true;
    bool m_emailEnabled = true;
    bool m_userPasswordCreated = false;
    bool m_systemUser = false;
    double m_flatPayment = 0;
    double m_expressCodesLimit = 1000;
    double m_paymentValue = 0;
    int m_gender = int(Gender::Male);
    int m_taxForm = int(TaxForm::None);
    int m_paymentMethod = int(PaymentMethod::None);
    int m_accountType = None;
    QString m_rightLabel;
    DB::ForeignKey m_payToId;
    DB::ForeignKey m_invoicingCompanyId;
    bool m_waitForFile = false;

    bool m_isSystemGroupEnabled = false;
    bool m_doDefaultChargesSet = false;
    bool m_isLoadEnabled = false;
    QString m_loadDisabilityReason;
    QSet<qint64> m_companiesWithCharges;

    ComboBoxListModel *m_userType = nullptr;
    GenderComboBoxListModel *m_genderModel = nullptr;
    TaxFormComboBoxListModel *m_taxFormModel = nullptr;
    ComboBoxListModel *m_loadModel = nullptr;
    UserRightsTreeModel *m_userRightsModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    HttpTableListModel *m_recurringChargesModel = nullptr;
    UserSettlementsListModel *m_settlementsModel = nullptr;
};
