/*
 * Turns a QuickBooks answer into new customer, vendor or account objects. The entry function for
 * each kind returns an empty list for a null response and otherwise lets isOnline() choose between
 * a JSON reader, which walks the array under "QueryResponse", and an XML reader, which runs
 * readDesktop with a function for one record. Records without an id are dropped on both paths. The
 * objects are created without a parent and returned as raw pointers, so the caller owns them.
 * Names of customers and vendors are stored in upper case, while account names keep their case.
 */
#include "gui/models/quickbooks/qbimportreaders.h"

#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbvendor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

// Reduces a phone number to its digits: "(555) 010-0199 x4" becomes "55501001994", so the digits
// of an extension run on behind the number. Empty text gives an empty result.
QString digitsOnly(const QString &text)
{
    // Plain ASCII (nearly every number) without the expression; any other text
    // keeps the expression's reading of a digit (every Unicode decimal digit).
    QString digits;
    if (!text.isEmpty())
        digits.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            static const QRegularExpression nonDigits(QStringLiteral("[^\\d]"));
            // The digits gathered so far are replaced by the whole text, which is then filtered
            // from its start, so the result never mixes the two methods.
            digits = text;
            return digits.remove(nonDigits);
        }
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// For the vendor fields that hold a yes or no as text.
QString trueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The elements of the array `entity` inside "QueryResponse"; none for anything else.
QJsonArray onlineRecords(const QString &text, const QString &entity)
{
    // Text that is not valid JSON gives an empty document, and the chain of lookups below then
    // ends in an empty array instead of failing.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.object().value(QLatin1String("QueryResponse")).toObject().value(entity).toArray();
}

QString member(const QJsonObject &object, const char *key)
{
    // A missing member and one that is not a string both read as empty. A numeric Id would
    // therefore count as no id.
    return object.value(QLatin1String(key)).toString();
}

QString member(const QJsonObject &object, const char *outer, const char *key)
{
    // Reads one level deeper; when the outer object is missing the result is empty too, so callers
    // need not test for an absent address or phone.
    return object.value(QLatin1String(outer)).toObject().value(QLatin1String(key)).toString();
}

bool flag(const QJsonObject &object, const char *key)
{
    // Missing or non-boolean values read as false, so a record that arrives without Active is
    // taken as inactive.
    return object.value(QLatin1String(key)).toBool();
}

// The address line of a desktop address, passing over a line that holds the
// record's own name.
struct AddressLine
{
    // These are references into the record being read, so each comparison sees the names as known
    // at that moment. The name elements have to be read before the address for a match to be
    // found.
    QString &address;
    const QString &name;
    const QString &companyName;
    const QString &firstName;

    // Addr1 is the first choice, and the later lines only fill in while address is empty. With
    // companyName "ACME LLC", Addr1 "Acme LLC" is cleared again, Addr2 "12 Main St" is kept as "12
    // MAIN ST", and Addr3 is then ignored. Addr4 and higher come through here as well and change
    // nothing.
    void take(const QString &element, const QString &text)
    {
        if (element == QLatin1String("Addr1")) {
            address = text.toUpper();
            check();
        } else if (element == QLatin1String("Addr2")) {
            if (address.isEmpty())
                address = text.toUpper();
            check();
        } else if (element == QLatin1String("Addr3")) {
            // The last resort, taken without comparing it with the names.
            if (address.isEmpty())
                address = text.toUpper();
        }
    }
    void check()
    {
        // Both sides are already in upper case, which makes the comparison independent of the case
        // sent. The isEmpty() test is needed because every string starts with an empty one, so a
        // record without a first name would lose its address.
        if (address == companyName || address == name || (!firstName.isEmpty() && address.startsWith(firstName)))
            address.clear();
    }
};

using FieldReader = std::function<void(QXmlStreamReader &reader, const QString &element)>;

QString elementText(QXmlStreamReader &reader)
{
    // The default mode raises a reader error when the element has children, and that would end the
    // whole import in readDesktop. Skipping them keeps the element's own text.
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// Calls field for every child element of the current element; field reads or
// skips it. Ends on the current element's end.
void readChildren(QXmlStreamReader &reader, const FieldReader &field)
{
    // field must consume its element up to the end tag. If it returned early, the next call would
    // step into that element's children or stop at its end tag, and the remaining siblings would
    // be lost.
    while (reader.readNextStartElement())
        field(reader, reader.name().toString());
}

// Walks the document and hands each record element to readRecord, which reads it
// whole; keep decides whether the finished record is returned.
template<typename T>
QList<T *> readDesktop(const QString &text, const QString &recordElement,
                       const std::function<void(QXmlStreamReader &, T &)> &readRecord,
                       const std::function<void(T &)> &complete = {})
{
    QList<T *> records;
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && !reader.hasError()) {
        // Going token by token finds the records at whatever depth they lie, so the enclosing
        // message elements need no handling.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != recordElement)
            continue;
        // The unique_ptr frees the record on the paths that do not hand it out: a reader error or
        // an empty id.
        auto record = std::make_unique<T>();
        readRecord(reader, *record);
        // A record cut off by an error is discarded half read, while the ones finished before it
        // are still returned.
        if (reader.hasError())
            break;
        // Runs after the whole record is read, for values that depend on several elements whatever
        // their order.
        if (complete)
            complete(*record);
        // release() passes ownership on to the list's receiver.
        if (!record->id.isEmpty())
            records.append(record.release());
    }
    return records;
}

} // namespace

QString readParentRef(QXmlStreamReader &reader)
{
    // Stays empty when the reference has no ListID, and the account then does not count as a
    // sub-account. The reader is left on the end of the reference, as readChildren requires of its
    // callback.
    QString listId;
    readChildren(reader, [&listId](QXmlStreamReader &r, const QString &element) {
        if (element == QLatin1String("ListID"))
            listId = elementText(r);
        else
            r.skipCurrentElement();
    });
    return listId;
}

// --- customers ---

QList<QBCustomer *> readOnlineCustomers(const QString &text)
{
    QList<QBCustomer *> customers;
    for (const QJsonValue &value : onlineRecords(text, QStringLiteral("Customer"))) {
        const QJsonObject record = value.toObject();
        // Tested before the object is created, so nothing has to be freed when a record is
        // skipped.
        if (member(record, "Id").isEmpty())
            continue;
        auto *customer = new QBCustomer();
        customer->id = member(record, "Id");
        customer->name = member(record, "DisplayName").toUpper();
        customer->companyName = member(record, "CompanyName").toUpper();
        customer->firstName = member(record, "GivenName").toUpper();
        customer->lastName = member(record, "FamilyName").toUpper();
        // Only the first address line is taken, without the comparison with names that the desktop
        // reader makes.
        customer->address = member(record, "BillAddr", "Line1").toUpper();
        customer->city = member(record, "BillAddr", "City").toUpper();
        customer->state = member(record, "BillAddr", "CountrySubDivisionCode").toUpper();
        customer->postalCode = member(record, "BillAddr", "PostalCode");
        customer->country = member(record, "BillAddr", "Country").toUpper();
        customer->phone = digitsOnly(member(record, "PrimaryPhone", "FreeFormNumber"));
        customer->email = member(record, "PrimaryEmailAddr", "Address");
        // Active ends up as "true" or "false" for every customer read here, never empty.
        customer->setActive(flag(record, "Active"));
        customers.append(customer);
    }
    return customers;
}

QList<QBCustomer *> readDesktopCustomers(const QString &text)
{
    return readDesktop<QBCustomer>(text, QStringLiteral("CustomerRet"), [](QXmlStreamReader &reader, QBCustomer &c) {
        // One helper per record, alive until the record's children are read, so it can carry the
        // choice from one address line to the next.
        AddressLine line{c.address, c.name, c.companyName, c.firstName};
        readChildren(reader, [&](QXmlStreamReader &r, const QString &element) {
            if (element == QLatin1String("ListID"))
                c.id = elementText(r);
            else if (element == QLatin1String("Name"))
                c.name = elementText(r).toUpper();
            else if (element == QLatin1String("CompanyName"))
                c.companyName = elementText(r).toUpper();
            else if (element == QLatin1String("FirstName"))
                c.firstName = elementText(r).toUpper();
            else if (element == QLatin1String("LastName"))
                c.lastName = elementText(r).toUpper();
            else if (element == QLatin1String("Phone"))
                c.phone = digitsOnly(elementText(r));
            else if (element == QLatin1String("Email"))
                c.email = elementText(r);
            else if (element == QLatin1String("IsActive"))
                c.setActive(elementText(r) == QLatin1String("true"));
            else if (element == QLatin1String("TermsRef"))
                readChildren(r, [&c](QXmlStreamReader &t, const QString &inner) {
                    // The name keeps its case, unlike the others, and desktopFields writes the
                    // same text back as the reference to the terms.
                    if (inner == QLatin1String("FullName"))
                        c.terms = elementText(t);
                    else
                        t.skipCurrentElement();
                });
            else if (element == QLatin1String("BillAddress"))
                readChildren(r, [&](QXmlStreamReader &a, const QString &inner) {
                    // The named parts are tested first; whatever else begins with "Addr" is a
                    // numbered line and goes to the helper, which decides whether to keep it.
                    if (inner == QLatin1String("City"))
                        c.city = elementText(a).toUpper();
                    else if (inner == QLatin1String("State"))
                        c.state = elementText(a).toUpper();
                    else if (inner == QLatin1String("PostalCode"))
                        c.postalCode = elementText(a);
                    else if (inner == QLatin1String("Country"))
                        c.country = elementText(a).toUpper();
                    else if (inner.startsWith(QLatin1String("Addr")))
                        line.take(inner, elementText(a));
                    else
                        a.skipCurrentElement();
                });
            else
                r.skipCurrentElement();
        });
    });
}

QList<QBCustomer *> readCustomers(QBResponseShared response)
{
    // A null response gives an empty list, the same result as an answer without records.
    if (!response)
        return {};
    return response->isOnline() ? readOnlineCustomers(response->text()) : readDesktopCustomers(response->text());
}

// --- vendors ---

QList<QBVendor *> readOnlineVendors(const QString &text)
{
    QList<QBVendor *> vendors;
    for (const QJsonValue &value : onlineRecords(text, QStringLiteral("Vendor"))) {
        const QJsonObject record = value.toObject();
        if (member(record, "Id").isEmpty())
            continue;
        auto *vendor = new QBVendor();
        vendor->id = member(record, "Id");
        vendor->name = member(record, "DisplayName").toUpper();
        vendor->companyName = member(record, "CompanyName").toUpper();
        vendor->firstName = member(record, "GivenName").toUpper();
        vendor->lastName = member(record, "FamilyName").toUpper();
        vendor->address = member(record, "BillAddr", "Line1").toUpper();
        vendor->city = member(record, "BillAddr", "City").toUpper();
        vendor->state = member(record, "BillAddr", "CountrySubDivisionCode").toUpper();
        vendor->postalCode = member(record, "BillAddr", "PostalCode").toUpper();
        vendor->country = member(record, "BillAddr", "Country").toUpper();
        vendor->phone = digitsOnly(member(record, "PrimaryPhone", "FreeFormNumber"));
        vendor->email = member(record, "PrimaryEmailAddr", "Address");
        vendor->accountNumber = member(record, "AcctNum").toUpper();
        // The tax number is rebuilt from its last four characters only, the rest becoming zeros. A
        // text of 10 characters takes the 2-7 digit form: "XX-XXX1234" ends as "00-0001234". Other
        // lengths take the 3-2-4 form: "XXX-XX-6789" ends as "000-00-6789".
        const QJsonValue taxIdentifier = record.value(QLatin1String("TaxIdentifier"));
        QString taxId;
        // Without a tax number the length of the zero text picks the form: 10 zeros for a vendor
        // without a given name, giving "00-0000000", and 11 for one with a given name, giving
        // "000-00-0000".
        if (!taxIdentifier.isString())
            taxId = member(record, "GivenName").isEmpty() ? QStringLiteral("0000000000") : QStringLiteral("00000000000");
        else
            taxId = taxIdentifier.toString().replace(QLatin1Char('X'), QLatin1Char('0'));
        vendor->taxId = taxId.size() == 10 ? QStringLiteral("00-000%1").arg(taxId.mid(6))
                                           : QStringLiteral("000-00-%1").arg(taxId.mid(7));
        vendor->active = trueFalse(flag(record, "Active"));
        vendor->eligible1099 = trueFalse(flag(record, "Vendor1099"));
        vendors.append(vendor);
    }
    return vendors;
}

QList<QBVendor *> readDesktopVendors(const QString &text)
{
    return readDesktop<QBVendor>(text, QStringLiteral("VendorRet"), [](QXmlStreamReader &reader, QBVendor &v) {
        // Vendors go through the same choice of address line as customers. Tax number and account
        // number are stored here as delivered, while the online reader reformats the first and
        // upper-cases the second.
        AddressLine line{v.address, v.name, v.companyName, v.firstName};
        readChildren(reader, [&](QXmlStreamReader &r, const QString &element) {
            if (element == QLatin1String("ListID"))
                v.id = elementText(r);
            else if (element == QLatin1String("Name"))
                v.name = elementText(r).toUpper();
            else if (element == QLatin1String("CompanyName"))
                v.companyName = elementText(r).toUpper();
            else if (element == QLatin1String("FirstName"))
                v.firstName = elementText(r).toUpper();
            else if (element == QLatin1String("LastName"))
                v.lastName = elementText(r).toUpper();
            else if (element == QLatin1String("Phone"))
                v.phone = digitsOnly(elementText(r));
            else if (element == QLatin1String("Email"))
                v.email = elementText(r);
            else if (element == QLatin1String("AccountNumber"))
                v.accountNumber = elementText(r);
            else if (element == QLatin1String("VendorTaxIdent"))
                v.taxId = elementText(r);
            else if (element == QLatin1String("IsActive"))
                v.active = trueFalse(elementText(r) == QLatin1String("true"));
            else if (element == QLatin1String("IsVendorEligibleFor1099"))
                v.eligible1099 = trueFalse(elementText(r) == QLatin1String("true"));
            else if (element == QLatin1String("VendorAddress"))
                readChildren(r, [&](QXmlStreamReader &a, const QString &inner) {
                    // The note sits inside the address element, so it has to be picked up here and
                    // not among the vendor's own children.
                    if (inner == QLatin1String("City"))
                        v.city = elementText(a).toUpper();
                    else if (inner == QLatin1String("State"))
                        v.state = elementText(a).toUpper();
                    else if (inner == QLatin1String("PostalCode"))
                        v.postalCode = elementText(a);
                    else if (inner == QLatin1String("Country"))
                        v.country = elementText(a).toUpper();
                    else if (inner == QLatin1String("Note"))
                        v.notes = elementText(a);
                    else if (inner.startsWith(QLatin1String("Addr")))
                        line.take(inner, elementText(a));
                    else
                        a.skipCurrentElement();
                });
            else
                r.skipCurrentElement();
        });
    });
}

QList<QBVendor *> readVendors(QBResponseShared response)
{
    // Same handling of a null response as for customers.
    if (!response)
        return {};
    return response->isOnline() ? readOnlineVendors(response->text()) : readDesktopVendors(response->text());
}

// --- accounts ---

QList<QBAccount *> readOnlineAccounts(const QString &text)
{
    QList<QBAccount *> accounts;
    for (const QJsonValue &value : onlineRecords(text, QStringLiteral("Account"))) {
        const QJsonObject record = value.toObject();
        if (member(record, "Id").isEmpty())
            continue;
        auto *account = new QBAccount();
        account->id = member(record, "Id");
        account->name = member(record, "Name");
        account->accountNumber = member(record, "AcctNum");
        // The lookup works on plain numbers, hence the cast back to the enum.
        account->accountType = QBTypes::AccountType(QBTypes::accountTypeFromString(member(record, "AccountType")));
        account->accountClass =
            QBTypes::AccountClass(QBTypes::accountClassFromString(member(record, "Classification")));
        account->subAccount = flag(record, "SubAccount");
        // The parent is read only for a flagged sub-account, so parentId stays empty whenever
        // subAccount is false.
        if (account->subAccount)
            account->parentId = member(record, "ParentRef", "value");
        account->active = flag(record, "Active");
        accounts.append(account);
    }
    return accounts;
}

QList<QBAccount *> readDesktopAccounts(const QString &text)
{
    // Covers the elements that QBAccountQuery asks for; anything else is skipped so that the
    // reader stays aligned.
    const auto readRecord = [](QXmlStreamReader &reader, QBAccount &a) {
        readChildren(reader, [&a](QXmlStreamReader &r, const QString &element) {
            if (element == QLatin1String("ListID"))
                a.id = elementText(r);
            else if (element == QLatin1String("Name"))
                a.name = elementText(r);
            else if (element == QLatin1String("AccountNumber"))
                a.accountNumber = elementText(r);
            else if (element == QLatin1String("AccountType"))
                a.accountType = QBTypes::AccountType(QBTypes::accountTypeFromString(elementText(r)));
            else if (element == QLatin1String("ParentRef"))
                a.parentId = readParentRef(r);
            else if (element == QLatin1String("IsActive"))
                a.active = elementText(r) == QLatin1String("true");
            else
                r.skipCurrentElement();
        });
    };
    // The desktop answer is not read for a class or a sub-account flag, so both are derived: the
    // class from the type, the flag from the presence of a parent. This has to wait until both
    // elements have been read.
    const auto complete = [](QBAccount &a) {
        a.accountClass = QBTypes::AccountClass(QBTypes::accountClassForType(int(a.accountType)));
        a.subAccount = !a.parentId.isEmpty();
    };
    return readDesktop<QBAccount>(text, QStringLiteral("AccountRet"), readRecord, complete);
}

QList<QBAccount *> readAccounts(QBResponseShared response)
{
    if (!response)
        return {};
    // isOnline() has to match the format of the text, because neither reader recognises the
    // other's format and the list would come back empty.
    return response->isOnline() ? readOnlineAccounts(response->text()) : readDesktopAccounts(response->text());
}
