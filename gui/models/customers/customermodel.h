/*
 * Holds one customer record as Qt properties: the getters hand out members directly, while changes
 * go through setters and are announced by the NOTIFY signals. Several properties share one signal,
 * so one emission makes QML re-read that whole group, whereas the two zip codes, the billing
 * switch and the visibility flags have signals of their own. The pickers, tables and suggestion
 * lists are separate models reached through pointers that are fixed once bound. Loading and saving
 * enter through the protected overrides, and the private part keeps the state of the user and
 * group list requests between their start and their replies. The static functions work on ratings
 * and payment terms without needing a customer object.
 */
#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/customersuggestionlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QDate>
#include <QPointer>
#include <QString>

// Names alone are enough here, because HttpRequest is held through a QPointer, HttpResult is
// passed by reference and TableFilterModel is returned by pointer. A source file that uses their
// members needs the full headers.
class HttpRequest;
class HttpResult;
class TableFilterModel;

// The editor of one customer, the party billed for its orders: profile, MC/DOT
// registration with the registration look-up, billing that mirrors the main
// address until it is switched on, billing defaults, terms and credit, sales
// representatives and groups, and the customer's files and contacts. Also the
// home of the customers' payment terms and credit rating texts.
class CustomerModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(double creditLimit READ creditLimit WRITE setCreditLimit NOTIFY dataChanged)
    Q_PROPERTY(double balance READ balance WRITE setBalance NOTIFY dataChanged)
    Q_PROPERTY(double totalBalance READ totalBalance WRITE setTotalBalance NOTIFY dataChanged)
    Q_PROPERTY(QString billingEmail READ billingEmail WRITE setBillingEmail NOTIFY dataChanged)
    Q_PROPERTY(QString billingPhoneNumber READ billingPhoneNumber WRITE setBillingPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString billingFaxNumber READ billingFaxNumber WRITE setBillingFaxNumber NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString mcNumber READ mcNumber WRITE setMcNumber NOTIFY dataChanged)
    Q_PROPERTY(QString dotNumber READ dotNumber WRITE setDotNumber NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY profileDataChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber WRITE setPhoneNumber NOTIFY profileDataChanged)
    Q_PROPERTY(QString faxNumber READ faxNumber WRITE setFaxNumber NOTIFY profileDataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY profileDataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY profileDataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY profileDataChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY profileDataChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString billingAddress READ billingAddress WRITE setBillingAddress NOTIFY dataChanged)
    Q_PROPERTY(QString billingCity READ billingCity WRITE setBillingCity NOTIFY dataChanged)
    Q_PROPERTY(QString billingState READ billingState WRITE setBillingState NOTIFY dataChanged)
    Q_PROPERTY(QString billingCountry READ billingCountry WRITE setBillingCountry NOTIFY dataChanged)
    Q_PROPERTY(QString billingZip READ billingZip WRITE setBillingZip NOTIFY billingZipChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY dataChanged)
    Q_PROPERTY(bool billingActive READ billingActive WRITE setBillingActive NOTIFY billingActiveChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool blacklisted READ blacklisted WRITE setBlacklisted NOTIFY dataChanged)
    Q_PROPERTY(bool mailOnly READ mailOnly WRITE setMailOnly NOTIFY dataChanged)
    Q_PROPERTY(bool fourkitesUpdates READ fourkitesUpdates WRITE setFourkitesUpdates NOTIFY dataChanged)
    Q_PROPERTY(bool fourkitesUpdatesVisible READ fourkitesUpdatesVisible WRITE setFourkitesUpdatesVisible NOTIFY fourkitesUpdatesVisibleChanged)
    Q_PROPERTY(bool wexCapitalVisible READ wexCapitalVisible WRITE setWexCapitalVisible NOTIFY wexCapitalVisibleChanged)
    Q_PROPERTY(bool isMcChecking READ isMcChecking WRITE setIsMcChecking NOTIFY isMcCheckingChanged)
    Q_PROPERTY(bool mcButtonVisible READ mcButtonVisible CONSTANT)
    Q_PROPERTY(QString wexCapitalRefNo READ wexCapitalRefNo WRITE setWexCapitalRefNo NOTIFY dataChanged)
    Q_PROPERTY(QString creditRating READ creditRating WRITE setCreditRating NOTIFY dataChanged)
    Q_PROPERTY(OrderModel::BillingMethod billingMethod READ billingMethod WRITE setBillingMethod NOTIFY dataChanged)
    Q_PROPERTY(OrderModel::BillingType billingType READ billingType WRITE setBillingType NOTIFY dataChanged)
    Q_PROPERTY(PaymentTerms paymentTerms READ paymentTerms WRITE setPaymentTerms NOTIFY dataChanged)
    Q_PROPERTY(QDate creditCheckDate READ creditCheckDate WRITE setCreditCheckDate NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *billingMethodModel READ billingMethodModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *billingTypeModel READ billingTypeModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *usersModel READ usersModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *groupsModel READ groupsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *creditRatingModel READ creditRatingModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *contactsModel READ contactsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *paymentTermsModel READ paymentTermsModel CONSTANT)
    Q_PROPERTY(CustomerSuggestionListModel *nameSuggestionModel READ nameSuggestionModel CONSTANT)
    Q_PROPERTY(CustomerSuggestionListModel *legalNameSuggestionModel READ legalNameSuggestionModel CONSTANT)

public:
    // Keys are the texts the server stores.
    enum PaymentTerms {
        // The enum is unscoped, so its names belong to CustomerModel itself: within this class a
        // bare None is the payment term, and the None of OrderModel::BillingMethod has to be
        // written with its scope.
        None = 0,
        Net15 = 1,
        Net30 = 2,
        Net60 = 3,
        DueOnReceipt = 4,
    };
    // Registers the enum with the meta-object system, which lets QMetaEnum translate between
    // number and key, for example 3 and "Net60". Renaming an enumerator therefore also changes the
    // text that such a translation gives or accepts.
    Q_ENUM(PaymentTerms)

    explicit CustomerModel(QObject *parent = nullptr);
    ~CustomerModel() override;

    // The display text of a credit rating code (A, B, C, D, N, F, I; exact case);
    // empty for anything else.
    static QString creditRatingText(const QString &rating);
    // "Net 15" ... "Due on Receipt"; empty for None and values outside 1 to 4.
    static QString paymentTermsName(PaymentTerms terms);
    // The terms of a text as the accounting package writes it ("net 30" in any
    // case, nothing trimmed); None when it names none.
    static PaymentTerms paymentTermsKey(const QString &text);
    // invoiceDate plus the terms' calendar days; null for terms without days.
    static QDate dueDate(const QDate &invoiceDate, PaymentTerms terms);

    // The getters from here on copy a member out and do nothing else, so they can be called at any
    // time and before a load give the initial values set at the members.
    double creditLimit() const { return m_creditLimit; }
    // The signal for this and the other plain fields, dataChanged, is not declared in this class
    // but inherited. Assigning a member directly emits nothing, so bindings would keep showing the
    // old value.
    void setCreditLimit(double value);
    double balance() const { return m_balance; }
    void setBalance(double value);
    double totalBalance() const { return m_totalBalance; }
    void setTotalBalance(double value);
    QString billingEmail() const { return m_billingEmail; }
    void setBillingEmail(const QString &value);
    QString billingPhoneNumber() const { return m_billingPhoneNumber; }
    void setBillingPhoneNumber(const QString &value);
    QString billingFaxNumber() const { return m_billingFaxNumber; }
    void setBillingFaxNumber(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString mcNumber() const { return m_mcNumber; }
    void setMcNumber(const QString &value);
    QString dotNumber() const { return m_dotNumber; }
    void setDotNumber(const QString &value);
    // Email, phone and fax are announced by profileDataChanged, unlike their billing counterparts,
    // which use dataChanged. A binding to one group is not refreshed by the signal of the other.
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &value);
    QString faxNumber() const { return m_faxNumber; }
    void setFaxNumber(const QString &value);
    // Although it reads like part of the profile, the name is announced by dataChanged, and so is
    // companyName. Emitting profileDataChanged alone leaves both stale on screen.
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value);
    QString city() const { return m_city; }
    void setCity(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString country() const { return m_country; }
    void setCountry(const QString &value);
    QString zip() const { return m_zip; }
    void setZip(const QString &value);
    QString billingAddress() const { return m_billingAddress; }
    void setBillingAddress(const QString &value);
    QString billingCity() const { return m_billingCity; }
    void setBillingCity(const QString &value);
    QString billingState() const { return m_billingState; }
    void setBillingState(const QString &value);
    QString billingCountry() const { return m_billingCountry; }
    void setBillingCountry(const QString &value);
    QString billingZip() const { return m_billingZip; }
    void setBillingZip(const QString &value);
    QString code() const { return m_code; }
    void setCode(const QString &value);
    bool billingActive() const { return m_billingActive; }
    void setBillingActive(bool value);
    bool active() const { return m_active; }
    void setActive(bool value);
    bool blacklisted() const { return m_blacklisted; }
    void setBlacklisted(bool value);
    bool mailOnly() const { return m_mailOnly; }
    void setMailOnly(bool value);
    bool fourkitesUpdates() const { return m_fourkitesUpdates; }
    void setFourkitesUpdates(bool value);
    // The two visibility flags are writable properties with their own signals, apart from
    // dataChanged, so showing or hiding a control is not announced as a change of the customer's
    // data.
    bool fourkitesUpdatesVisible() const { return m_fourkitesUpdatesVisible; }
    void setFourkitesUpdatesVisible(bool value);
    bool wexCapitalVisible() const { return m_wexCapitalVisible; }
    void setWexCapitalVisible(bool value);
    bool isMcChecking() const { return m_isMcChecking; }
    void setIsMcChecking(bool value);
    // The property is CONSTANT and has no setter, so a QML binding reads it once and hears of no
    // later change. The member has to hold its final value before a view binds to it.
    bool mcButtonVisible() const { return m_mcButtonVisible; }
    QString wexCapitalRefNo() const { return m_wexCapitalRefNo; }
    void setWexCapitalRefNo(const QString &value);
    // This is the short rating code, not the wording for display; creditRatingText turns the code
    // into that wording.
    QString creditRating() const { return m_creditRating; }
    void setCreditRating(const QString &value);
    // Billing method and type use the enums of OrderModel, so a customer's defaults and an order's
    // values share one set of constants and need no translation between them.
    OrderModel::BillingMethod billingMethod() const { return m_billingMethod; }
    void setBillingMethod(OrderModel::BillingMethod value);
    OrderModel::BillingType billingType() const { return m_billingType; }
    void setBillingType(OrderModel::BillingType value);
    PaymentTerms paymentTerms() const { return m_paymentTerms; }
    void setPaymentTerms(PaymentTerms value);
    // A null date means that no credit check date is set, which is also the initial state, so test
    // isValid() before calculating with it or formatting it.
    QDate creditCheckDate() const { return m_creditCheckDate; }
    void setCreditCheckDate(const QDate &value);

    // The model pointers are CONSTANT properties: a view keeps the pointer it read first. Refill
    // the model behind the pointer instead of replacing the object, or bound views go on showing
    // the old one.
    ComboBoxListModel *billingMethodModel() const { return m_billingMethodModel; }
    ComboBoxListModel *billingTypeModel() const { return m_billingTypeModel; }
    MultiComboBoxModel *usersModel() const { return m_usersModel; }
    MultiComboBoxModel *groupsModel() const { return m_groupsModel; }
    ComboBoxListModel *creditRatingModel() const { return m_creditRatingModel; }
    // Being const, this method cannot assign m_filesModel, so the table is not created on first
    // access through that member. The same holds for contactsModel().
    TableModel *filesModel() const;
    TableModel *contactsModel() const;
    ComboBoxListModel *paymentTermsModel() const { return m_paymentTermsModel; }
    CustomerSuggestionListModel *nameSuggestionModel() const { return m_nameSuggestionModel; }
    CustomerSuggestionListModel *legalNameSuggestionModel() const { return m_legalNameSuggestionModel; }

    // A new filter of the "orders" list to the orders billed to this customer
    // ("BillCustomerID" = the id); the caller owns it.
    Q_INVOKABLE TableFilterModel *ordersFilterModel() const;
    // Asks "customers/parse" for the registration of the MC number: the credit
    // rating always, the other fields only where empty.
    Q_INVOKABLE void checkMcNumber();
    Q_INVOKABLE void deleteContact(const QString &id);
    // Copies a saved location's address into the billing (isBilling) or the main address.
    Q_INVOKABLE void fillLocationData(const QString &locationId, bool isBilling);
    Q_INVOKABLE void fillNameSuggestion(int index);
    Q_INVOKABLE void fillLegalNameSuggestion(int index);

    // The save body (rights-gated members only for their holders).
    QVariantMap body() const;

signals:
    // Passes the flag along as an argument, so a connected slot does not have to read the property
    // back.
    void billingActiveChanged(bool billingActive);
    void isMcCheckingChanged(bool isMcChecking);
    // Covers seven properties at once: email, phone, fax, address, city, state and country. The
    // zip code is not among them.
    void profileDataChanged();
    // Separate from profileDataChanged, so code that replaces a whole main address has to emit
    // both signals, or the zip field keeps its old text while the street and city change.
    void zipChanged();
    // The billing counterpart of zipChanged. The remaining billing address fields are announced by
    // dataChanged, so replacing a whole billing address also takes two signals.
    void billingZipChanged();
    void fourkitesUpdatesVisibleChanged();
    void wexCapitalVisibleChanged();

protected:
    // These overrides are protected because they are steps of the editing sequence inherited
    // through EditModel; views use the properties and the invokable methods instead.
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void setupFields() override;
    void loadCounters() override;

private:
    // Names the step that follows the picker lists. The choice is passed to loadLists and has a
    // member of its own, m_afterLists, because the replies arrive after loadLists has returned and
    // its argument is gone.
    enum class AfterLists { Loaded, RecordRequest };
    // Declared ahead of its definition further down because takeList takes a reference to it.
    struct PickerList;

    void mirrorBilling();
    void configChanged(int name, const QVariant &value);
    void loadLists(AfterLists after);
    void takeList(PickerList &list, const HttpResult &result);
    void listReady(quint64 serial);
    void requestCustomer();
    void fillRecord();
    // The list is an argument because the name and the legal name suggestions are two models of
    // the same type. An index has meaning only together with the list it was picked from, so the
    // two must not be mixed.
    void takeSuggestion(CustomerSuggestionListModel *model, int index);
    void emitProfile();
    // The record id as a path segment; empty (with the error text set) when it names none.
    QString recordSegment(const char *action);

    // The three amounts start at 0 because a plain double has no initial value of its own; the
    // texts below need no initializer, since a QString starts out empty.
    double m_creditLimit = 0;
    double m_balance = 0;
    double m_totalBalance = 0;
    QString m_billingEmail;
    QString m_billingPhoneNumber;
    QString m_billingFaxNumber;
    QString m_comments;
    QString m_mcNumber;
    QString m_dotNumber;
    QString m_email;
    QString m_phoneNumber;
    QString m_faxNumber;
    QString m_name;
    QString m_companyName;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_country;
    QString m_zip;
    QString m_billingAddress;
    QString m_billingCity;
    QString m_billingState;
    QString m_billingCountry;
    QString m_billingZip;
    QString m_code;
    bool m_billingActive = false;
    // The one flag that starts as true: an untouched model describes a customer that is active,
    // not blacklisted and without separate billing.
    bool m_active = true;
    bool m_blacklisted = false;
    bool m_mailOnly = false;
    bool m_fourkitesUpdates = false;
    bool m_fourkitesUpdatesVisible = false;
    bool m_wexCapitalVisible = false;
    bool m_isMcChecking = false;
    bool m_mcButtonVisible = false;
    QString m_wexCapitalRefNo;
    QString m_creditRating;
    OrderModel::BillingMethod m_billingMethod = OrderModel::BillingMethod::None;
    // Unlike the billing method, which starts at None, the type starts at a real choice, so a
    // model that nobody has edited already carries Factoring.
    OrderModel::BillingType m_billingType = OrderModel::BillingType::Factoring;
    // This None is PaymentTerms::None, for which dueDate returns a null date.
    PaymentTerms m_paymentTerms = None;
    QDate m_creditCheckDate;

    // All model pointers start as null, and the inline getters return them unchecked, so the
    // models must exist before a view or another method asks for them.
    ComboBoxListModel *m_billingMethodModel = nullptr;
    ComboBoxListModel *m_billingTypeModel = nullptr;
    MultiComboBoxModel *m_usersModel = nullptr;
    MultiComboBoxModel *m_groupsModel = nullptr;
    ComboBoxListModel *m_creditRatingModel = nullptr;
    TableModel *m_filesModel = nullptr;
    TableModel *m_contactsModel = nullptr;
    ComboBoxListModel *m_paymentTermsModel = nullptr;
    CustomerSuggestionListModel *m_nameSuggestionModel = nullptr;
    CustomerSuggestionListModel *m_legalNameSuggestionModel = nullptr;

    // Keeps together what the loading of one multiple-choice list needs, so that takeList can work
    // on users and groups alike.
    struct PickerList
    {
        // The path and the message are bare pointers without an initial value. Both must be set
        // before they are read, and to text that outlives this object, such as string literals.
        const char *path;
        const char *message;
        MultiComboBoxModel *model = nullptr;
        // A QPointer turns null by itself when the request object is destroyed, so a finished and
        // deleted request leaves no dangling pointer behind.
        QPointer<HttpRequest> request;
    };
    PickerList m_users;
    PickerList m_groups;
    AfterLists m_afterLists = AfterLists::Loaded;
    int m_countdown = 0;
};
