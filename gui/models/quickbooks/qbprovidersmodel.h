/*
 * Binds the edit page to a connection record: the page reads and writes properties, most of which
 * share dataChanged as their notifier, while the protected slots clear, load and save the members
 * behind them. Ids cross this border as plain strings and are held as DB::ForeignKey. The sign-in
 * getters and setters keep no state here but forward to m_signIn. A sign-in starts with
 * authorizeRedirect and ends with login, which gets the final address.
 */
#pragma once

#include "gui/models/edit/editmodel.h"

#include <QQuickWebEngineProfile>
#include <QString>

// Forward declarations are enough for the pointers here, but Qt 6 wants the complete type of a
// pointer property in the moc code. The source file therefore includes the full header first and
// the moc file at its end.
class ComboBoxListModel;
class ProviderSignIn;

// The editor of one accounting connection of an invoicing company: the QuickBooks
// edition that receives its exports, the bank account, invoice items, expense
// accounts and export options, and for QuickBooks Online the sign-in through which
// the service's server obtains the company's authorization. Export runs read the
// same record through QuickBooksConfig.
class QbProvidersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_PROPERTY(QString bankAccount READ bankAccount WRITE setBankAccount NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceMemo READ invoiceMemo WRITE setInvoiceMemo NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceItem READ invoiceItem WRITE setInvoiceItem NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceItemOwner READ invoiceItemOwner WRITE setInvoiceItemOwner NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceItemLease READ invoiceItemLease WRITE setInvoiceItemLease NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString fuelCardsAccountId READ fuelCardsAccountId WRITE setFuelCardsAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString fuelCardsAccountIdOwner READ fuelCardsAccountIdOwner WRITE setFuelCardsAccountIdOwner NOTIFY dataChanged)
    Q_PROPERTY(QString fuelCardsAccountIdLease READ fuelCardsAccountIdLease WRITE setFuelCardsAccountIdLease NOTIFY dataChanged)
    Q_PROPERTY(QString expressCodesAccountId READ expressCodesAccountId WRITE setExpressCodesAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString expressCodesAccountIdOwner READ expressCodesAccountIdOwner WRITE setExpressCodesAccountIdOwner NOTIFY dataChanged)
    Q_PROPERTY(QString expressCodesAccountIdLease READ expressCodesAccountIdLease WRITE setExpressCodesAccountIdLease NOTIFY dataChanged)
    Q_PROPERTY(QString tollsAccountId READ tollsAccountId WRITE setTollsAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString tollsAccountIdOwner READ tollsAccountIdOwner WRITE setTollsAccountIdOwner NOTIFY dataChanged)
    Q_PROPERTY(QString tollsAccountIdLease READ tollsAccountIdLease WRITE setTollsAccountIdLease NOTIFY dataChanged)
    Q_PROPERTY(QString paycheckAccountId READ paycheckAccountId WRITE setPaycheckAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString paycheckAccountIdOwner READ paycheckAccountIdOwner WRITE setPaycheckAccountIdOwner NOTIFY dataChanged)
    Q_PROPERTY(QString paycheckAccountIdLease READ paycheckAccountIdLease WRITE setPaycheckAccountIdLease NOTIFY dataChanged)
    Q_PROPERTY(QString paycheckAccountIdStaff READ paycheckAccountIdStaff WRITE setPaycheckAccountIdStaff NOTIFY dataChanged)
    Q_PROPERTY(QString chargesAccountIdStaff READ chargesAccountIdStaff WRITE setChargesAccountIdStaff NOTIFY dataChanged)
    Q_PROPERTY(QbProvidersModel::Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(bool rewriteExisting READ rewriteExisting WRITE setRewriteExisting NOTIFY dataChanged)
    Q_PROPERTY(bool generateInvoice READ generateInvoice WRITE setGenerateInvoice NOTIFY dataChanged)
    Q_PROPERTY(bool isSandbox READ isSandbox WRITE setIsSandbox NOTIFY dataChanged)
    Q_PROPERTY(bool useCheck READ useCheck WRITE setUseCheck NOTIFY dataChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn WRITE setLoggedIn NOTIFY dataChanged)
    Q_PROPERTY(bool connectButtonEnabled READ connectButtonEnabled WRITE setConnectButtonEnabled NOTIFY connectButtonEnabledChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)

public:
    // The enumerator names are also the texts exchanged with the server: saveItem derives them
    // from the enum, while fillFromMap compares with literals. Renaming one changes what is sent
    // and breaks the match on loading unless the literals follow.
    enum Type { Desktop = 0, Online = 1 };
    // Registers the names with the meta-object system; QMetaEnum::fromType in saveItem does not
    // compile without it.
    Q_ENUM(Type)

    explicit QbProvidersModel(QObject *parent = nullptr);

    // Filled once in the constructor and not replaced afterwards, which is what lets the property
    // be CONSTANT.
    ComboBoxListModel *typeModel() const { return m_typeModel; }
    QQuickWebEngineProfile *profile() const;

// Defines the getter and setter of one id property. The page sees a string in both directions: the
// getter returns the key's text, the setter leaves the conversion and the change handling to
// assignIdField. The names given must match the READ and WRITE names of the Q_PROPERTY lines
// above.
#define QB_ID_PROPERTY(name, Setter, member)                                                                           \
    QString name() const { return member.text(); }                                                                     \
    void Setter(const QString &id) { assignIdField(member, id); }
    // A new id needs an entry here, a Q_PROPERTY, a member, and a place in clearData, fillFromMap
    // and saveItem; if one of the last three is left out, the id survives a clear, is not loaded
    // or is not saved.
    QB_ID_PROPERTY(companyId, setCompanyId, m_companyId)
    QB_ID_PROPERTY(fuelCardsAccountId, setFuelCardsAccountId, m_fuelCardsAccountId)
    QB_ID_PROPERTY(fuelCardsAccountIdOwner, setFuelCardsAccountIdOwner, m_fuelCardsAccountIdOwner)
    QB_ID_PROPERTY(fuelCardsAccountIdLease, setFuelCardsAccountIdLease, m_fuelCardsAccountIdLease)
    QB_ID_PROPERTY(expressCodesAccountId, setExpressCodesAccountId, m_expressCodesAccountId)
    QB_ID_PROPERTY(expressCodesAccountIdOwner, setExpressCodesAccountIdOwner, m_expressCodesAccountIdOwner)
    QB_ID_PROPERTY(expressCodesAccountIdLease, setExpressCodesAccountIdLease, m_expressCodesAccountIdLease)
    QB_ID_PROPERTY(tollsAccountId, setTollsAccountId, m_tollsAccountId)
    QB_ID_PROPERTY(tollsAccountIdOwner, setTollsAccountIdOwner, m_tollsAccountIdOwner)
    QB_ID_PROPERTY(tollsAccountIdLease, setTollsAccountIdLease, m_tollsAccountIdLease)
    QB_ID_PROPERTY(paycheckAccountId, setPaycheckAccountId, m_paycheckAccountId)
    QB_ID_PROPERTY(paycheckAccountIdOwner, setPaycheckAccountIdOwner, m_paycheckAccountIdOwner)
    QB_ID_PROPERTY(paycheckAccountIdLease, setPaycheckAccountIdLease, m_paycheckAccountIdLease)
    QB_ID_PROPERTY(paycheckAccountIdStaff, setPaycheckAccountIdStaff, m_paycheckAccountIdStaff)
    QB_ID_PROPERTY(chargesAccountIdStaff, setChargesAccountIdStaff, m_chargesAccountIdStaff)
#undef QB_ID_PROPERTY

    QString bankAccount() const { return m_bankAccount; }
    QString invoiceMemo() const { return m_invoiceMemo; }
    QString invoiceItem() const { return m_invoiceItem; }
    QString invoiceItemOwner() const { return m_invoiceItemOwner; }
    QString invoiceItemLease() const { return m_invoiceItemLease; }
    // A desktop export reads this option through QuickBooksConfig: when it is on, an add refused
    // with status 3100 is turned into an update of the record found by a query.
    bool rewriteExisting() const { return m_rewriteExisting; }
    bool generateInvoice() const { return m_generateInvoice; }
    // Travels as "sandbox" in the server's record.
    bool isSandbox() const { return m_isSandbox; }
    // Travels as "useChecks", in the plural, in the server's record.
    bool useCheck() const { return m_useCheck; }
    bool loggedIn() const { return m_loggedIn; }
    // The setters go through assignField, unlike fillFromMap and clearData, which write the
    // members directly. Use a setter for a single edit, so that the change is handled in the same
    // way as one made on the page.
    void setBankAccount(const QString &v) { assignField(m_bankAccount, v); }
    void setInvoiceMemo(const QString &v) { assignField(m_invoiceMemo, v); }
    void setInvoiceItem(const QString &v) { assignField(m_invoiceItem, v); }
    void setInvoiceItemOwner(const QString &v) { assignField(m_invoiceItemOwner, v); }
    void setInvoiceItemLease(const QString &v) { assignField(m_invoiceItemLease, v); }
    void setRewriteExisting(bool v) { assignField(m_rewriteExisting, v); }
    void setGenerateInvoice(bool v) { assignField(m_generateInvoice, v); }
    void setIsSandbox(bool v) { assignField(m_isSandbox, v); }
    void setUseCheck(bool v) { assignField(m_useCheck, v); }
    // Changes the flag in this editor only: saveItem does not send it, and the next load or
    // finished sign-in overwrites it.
    void setLoggedIn(bool v) { assignField(m_loggedIn, v); }
    // -1 while the record's "type" names neither edition.
    Type type() const { return m_type; }
    // The page passes the number stored with the chosen entry of typeModel, 0 for Desktop or 1 for
    // Online.
    void setType(Type type) { assignField(m_type, type); }
    // Read from the sign-in object, as is processing below; clearData leaves both alone, so they
    // outlast a change of the fields.
    bool connectButtonEnabled() const;
    void setConnectButtonEnabled(bool enabled);
    bool processing() const;
    void setProcessing(bool processing);

    // Asks the server's sign-in address of this record for the authorization page.
    Q_INVOKABLE void authorizeRedirect();
    // Concludes a sign-in from the address at which the web view ended.
    Q_INVOKABLE void login(const QString &url);
    // Ends the online authorization of this record on the server.
    Q_INVOKABLE void logout();

    // Kept by the sign-in object and refreshed by fillFromMap after each fill. It is a plain
    // method, not a property, so QML cannot bind to it.
    QString loginUrl() const;

signals:
    // This signal and the next relay those of the sign-in object and carry no value; listeners
    // call the getter again.
    void connectButtonEnabledChanged();
    void processingChanged();
    void urlAuthorized(bool success, const QString &url = QString());

protected slots:
    void clearData() override;
    // Asks for the record by its id; the members change when the reply is read, not when this
    // returns.
    void loadExisting() override;
    // Returns before the server has answered; wait for saved to learn the outcome.
    void saveItem() override;

private:
    // Overwrites the whole set of fields from one server row. A key missing from the row empties
    // its field or turns its option off, so pass a complete row, not a partial update.
    void fillFromMap(const QVariantMap &row);

    ComboBoxListModel *m_typeModel = nullptr;
    // Set in the constructor and used without a null test by the forwarding methods.
    ProviderSignIn *m_signIn = nullptr;
    QString m_bankAccount;
    QString m_invoiceMemo;
    QString m_invoiceItem;
    QString m_invoiceItemOwner;
    QString m_invoiceItemLease;
    // The ids are kept as keys, not strings, and saveItem hands them to the request body in that
    // type.
    DB::ForeignKey m_companyId;
    DB::ForeignKey m_fuelCardsAccountId;
    DB::ForeignKey m_fuelCardsAccountIdOwner;
    DB::ForeignKey m_fuelCardsAccountIdLease;
    // The three express code accounts are named moneyCodes in the server's record, as in
    // "moneyCodesOwnerAccountId" for the owner's.
    DB::ForeignKey m_expressCodesAccountId;
    DB::ForeignKey m_expressCodesAccountIdOwner;
    DB::ForeignKey m_expressCodesAccountIdLease;
    DB::ForeignKey m_tollsAccountId;
    DB::ForeignKey m_tollsAccountIdOwner;
    DB::ForeignKey m_tollsAccountIdLease;
    DB::ForeignKey m_paycheckAccountId;
    DB::ForeignKey m_paycheckAccountIdOwner;
    DB::ForeignKey m_paycheckAccountIdLease;
    // Staff has its own accounts for paychecks and charges alone; the fuel card, express code and
    // toll accounts have no staff variant.
    DB::ForeignKey m_paycheckAccountIdStaff;
    DB::ForeignKey m_chargesAccountIdStaff;
    // A new connection starts as Online. After loading an unknown type this holds neither
    // enumerator, so test for both values instead of taking "not Desktop" to mean Online.
    Type m_type = Online;
    bool m_rewriteExisting = false;
    bool m_generateInvoice = false;
    bool m_isSandbox = false;
    bool m_useCheck = false;
    // Written from four places: a load, the sign-in callback, the setter and clearData.
    bool m_loggedIn = false;
};
