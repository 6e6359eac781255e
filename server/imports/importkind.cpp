/*
 * Describes the kinds of files that can be imported and applies their rules to single rows. An
 * ImportKind is put together by chained setters, most of which parse a compact text such as
 * "caption=key:type; ..." into lists and hashes. Its other methods use these to rename and fill a
 * row's fields, to recognise unset values and to look up codes, columns and captions. ImportKinds
 * is the one registry of them: declareAll() fills it once under a mutex, while the lookups by path
 * and provider take no lock, so declareAll() has to have finished before they are used.
 */
#include "server/imports/importkind.h"

#include "server/records/collectionschema.h"

#include <QMutex>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Runs of spaces count as one separator, and an empty text gives an empty list.
QStringList words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The collection starts out equal to the path; into() is needed only where the two differ.
ImportKind::ImportKind(const QString &path)
    : m_path(path)
    , m_collection(path)
{
}

// A second call replaces the list. columns(), unsetValues() and namedCodes() add to what is there
// instead.
ImportKind &ImportKind::files(const QString &suffixes)
{
    m_files = words(suffixes);
    return *this;
}

ImportKind &ImportKind::providers(const QString &names)
{
    m_providers = words(names);
    return *this;
}

ImportKind &ImportKind::providerKey(const QString &key)
{
    m_providerKey = key;
    return *this;
}

ImportKind &ImportKind::providerInBulkQuery()
{
    m_bulkProvider = true;
    return *this;
}

// Reads entries of the form "caption=key:type", parted by semicolons. A "?" at the end of the
// caption makes the column optional, and without ":type" the column keeps the default type.
// "Amount=amount:real" gives the caption "Amount" and the key "amount"; "Agency?=facilityAgency"
// gives the optional caption "Agency".
ImportKind &ImportKind::columns(const QString &specs)
{
    for (const QString &spec : specs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The first "=" parts caption from key, so a caption cannot contain one.
        const qsizetype equals = spec.indexOf(QLatin1Char('='));
        // Assertions are normally compiled out of release builds, so a new declaration should be
        // run once in a debug build to have its form checked.
        Q_ASSERT(equals > 0);
        Column column;
        column.caption = spec.left(equals).trimmed();
        if (column.caption.endsWith(QLatin1Char('?'))) {
            column.optional = true;
            column.caption.chop(1);
        }
        const QStringList keyAndType = spec.mid(equals + 1).trimmed().split(QLatin1Char(':'));
        column.key = keyAndType.first();
        if (keyAndType.size() > 1) {
            bool ok = false;
            column.type = CollectionSchema::parseType(column.key, keyAndType.at(1), &ok);
            Q_ASSERT(ok);
        }
        m_columns.append(column);
    }
    return *this;
}

ImportKind &ImportKind::into(const QString &collection)
{
    m_collection = collection;
    return *this;
}

// Alternatives are parted by "|" and the fields of each by spaces: "a b|c" gives the key of a and
// b together, and as another the key of c alone.
ImportKind &ImportKind::naturalKey(const QString &keys)
{
    m_naturalKeys.clear();
    for (const QString &alternative : keys.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        m_naturalKeys.append(words(alternative));
    return *this;
}

ImportKind &ImportKind::eldAccounts()
{
    m_eldAccounts = true;
    return *this;
}

ImportKind &ImportKind::pastDates(const QString &keys)
{
    m_pastDates = words(keys);
    return *this;
}

// Names further values that stand for "nothing" in one field, on top of the blank and "0" that
// isUnsetValue() accepts for every field.
ImportKind &ImportKind::unsetValues(const QString &pairs)
{
    for (const QString &pair : pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        Q_ASSERT(equals > 0);
        m_unsetValues.append({pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed()});
    }
    return *this;
}

bool ImportKind::isUnsetValue(const QString &field, const QJsonValue &value) const
{
    if (value.isNull() || value.isUndefined())
        return true;
    // Numbers become text so that 0 and "0" are treated alike. toString() gives an empty text for
    // whatever is not a string, so booleans, arrays and objects count as unset.
    const QString text = value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    if (text.trimmed().isEmpty() || text == u"0"_s)
        return true;
    for (const auto &[key, unset] : m_unsetValues) {
        // The comparison is exact: case counts, and so do spaces around the row's text. The text
        // "0.00" is unset only for a field that declares it.
        if (key == field && text == unset)
            return true;
    }
    return false;
}

ImportKind &ImportKind::everyKey()
{
    m_everyKey = true;
    return *this;
}

ImportKind &ImportKind::editRight()
{
    m_editRight = true;
    return *this;
}

// Each word is "key" or "key=target", without spaces around the "=". For "driver truck=trucks"
// both keys become links, and only truck gets an entry among the targets.
ImportKind &ImportKind::links(const QString &keys)
{
    m_links.clear();
    m_linkTargets.clear();
    for (const QString &word : words(keys)) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        m_links.append(key);
        if (const QString target = word.section(QLatin1Char('='), 1); !target.isEmpty())
            m_linkTargets.insert(key, target);
    }
    return *this;
}

ImportKind &ImportKind::keyIgnoresCase()
{
    m_keyIgnoresCase = true;
    return *this;
}

// Trims and folds the text to suit the keys that namedCodes() stores. An unknown field and an
// unknown text both give an empty string.
QString ImportKind::codeOf(const QString &field, const QString &text) const
{
    return m_namedCodes.value(field).value(text.trimmed().toCaseFolded());
}

namespace {

// "a=b; c=d" as its pairs.
QList<std::pair<QString, QString>> readPairs(const QString &pairs)
{
    QList<std::pair<QString, QString>> read;
    for (const QString &pair : pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" parts a pair, so "a=b=c" reads as "a" and "b=c". A pair with an empty
        // side is dropped silently.
        const QString first = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString second = pair.section(QLatin1Char('='), 1).trimmed();
        if (!first.isEmpty() && !second.isEmpty())
            read.append({first, second});
    }
    return read;
}

} // namespace

ImportKind &ImportKind::namedCodes(const QString &field, const QString &pairs)
{
    QHash<QString, QString> &codes = m_namedCodes[field];
    // The code and its name both lead to the code as it was declared: after "M=Male", the texts
    // "m" and "MALE" both give "M". When two pairs share a name, the later one wins.
    for (const auto &[code, name] : readPairs(pairs)) {
        codes.insert(code.toCaseFolded(), code);
        codes.insert(name.toCaseFolded(), code);
    }
    return *this;
}

// The field to fill stands first and its source second. keptApart() reads the other way round: the
// key in the row first, then the name it is stored under.
ImportKind &ImportKind::listFields(const QString &pairs)
{
    m_listFields = readPairs(pairs);
    return *this;
}

ImportKind &ImportKind::keptApart(const QString &pairs)
{
    m_keptApart = readPairs(pairs);
    return *this;
}

// Reads sums of the form "field=a+b-c" into signed terms. Keys cannot contain "+" or "-", since
// both end a term.
ImportKind &ImportKind::listSums(const QString &pairs)
{
    m_listSums.clear();
    for (const auto &[field, sum] : readPairs(pairs)) {
        QList<std::pair<int, QString>> terms;
        int sign = 1;
        QString key;
        // The "+" put at the end closes the last term. "totalAmountDue+discount-fee" gives the
        // terms (1, totalAmountDue), (1, discount) and (-1, fee).
        for (const QChar c : sum + u'+') {
            if (c == u'+' || c == u'-') {
                // An empty key is passed over, which lets a sum begin with a sign: "-a" gives the
                // single term (-1, a).
                if (!key.trimmed().isEmpty())
                    terms.append({sign, key.trimmed()});
                key.clear();
                sign = c == u'+' ? 1 : -1;
            } else {
                key += c;
            }
        }
        m_listSums.append({field, terms});
    }
    return *this;
}

// The values stay text, so a default of "0" reaches the row as a string and not as a number.
ImportKind &ImportKind::defaults(const QString &pairs)
{
    m_defaults = readPairs(pairs);
    return *this;
}

// The key names a column of the row, the field one of the collection: the tolls pair "transponder"
// with "transponderNumber" in "transponders".
ImportKind &ImportKind::assignedBy(const QString &key, const QString &collection, const QString &field)
{
    m_assignmentKey = key;
    m_assignmentCollection = collection;
    m_assignmentField = field;
    return *this;
}

ImportKind &ImportKind::ownIdIn(const QString &field)
{
    m_ownIdField = field;
    return *this;
}

ImportKind &ImportKind::providerAccount(const QString &collection, const QString &idField, const QString &nameField)
{
    m_accountCollection = collection;
    m_accountIdField = idField;
    m_accountNameField = nameField;
    return *this;
}

// Moves values to the names they are stored under. With "driverName=providerDriverName" the row
// loses driverName, and a value already under the new name is overwritten. Once this has run,
// fillListFields() can find a moved value only by its new name.
void ImportKind::keepApart(QJsonObject &row) const
{
    for (const auto &[key, stored] : m_keptApart) {
        if (row.contains(key))
            row.insert(stored, row.take(key));
    }
}

// Fills gaps in three steps: copies, then sums, then defaults. The order matters: a copied value
// keeps a sum from being worked out for the same field, either one keeps a default out unless it
// is blank text, and a sum can use a field that was copied just before.
void ImportKind::fillListFields(QJsonObject &row) const
{
    for (const auto &[field, source] : m_listFields) {
        const QJsonValue present = row.value(field);
        // An empty string counts as present here and for the sums; only the defaults replace it.
        if (!present.isUndefined() && !present.isNull())
            continue;
        const QJsonValue value = row.value(source);
        if (!value.isUndefined() && !value.isNull())
            row.insert(field, value);
    }
    for (const auto &[field, terms] : m_listSums) {
        const QJsonValue present = row.value(field);
        if (!present.isUndefined() && !present.isNull())
            continue;
        double sum = 0;
        bool any = false;
        for (const auto &[sign, key] : terms) {
            const QJsonValue value = row.value(key);
            bool ok = value.isDouble();
            // Text is read without regard to the user's locale and without thousands separators:
            // "12.50" counts, "1,250.00" does not. The conversion also accepts "inf" and "nan",
            // which the finite check below keeps out of the sum.
            const double number = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
            if (ok && std::isfinite(number)) {
                sum += sign * number;
                any = true;
            }
        }
        // Without a single usable term the field stays unset instead of becoming 0. Rounding to
        // two decimals removes binary remainders: 250.10 + 12.40 - 1.50 is stored as 261.
        if (any)
            row.insert(field, std::round(sum * 100) / 100);
    }
    for (const auto &[field, text] : m_defaults) {
        const QJsonValue present = row.value(field);
        if (present.isUndefined() || present.isNull() || (present.isString() && present.toString().trimmed().isEmpty()))
            row.insert(field, text);
    }
}

// The key must match in case. The pointer leads into m_columns, so it should not be kept across a
// later call of columns(); an unknown key gives null.
const ImportKind::Column *ImportKind::column(const QString &key) const
{
    for (const Column &column : m_columns) {
        if (column.key == key)
            return &column;
    }
    return nullptr;
}

// Ignores case, unlike column(), and gives back the key itself when no column has it, so a message
// still has something to show.
QString ImportKind::caption(const QString &key) const
{
    for (const Column &column : m_columns) {
        if (column.key.compare(key, Qt::CaseInsensitive) == 0)
            return column.caption;
    }
    return key;
}

QStringList ImportKind::captions() const
{
    QStringList result;
    for (const Column &column : m_columns)
        result.append(column.caption);
    return result;
}

// C++ creates the local static once, even when several threads arrive together. That covers the
// object alone; filling it is guarded in declareAll().
ImportKinds &ImportKinds::instance()
{
    static ImportKinds kinds;
    return kinds;
}

// Adds a kind without looking for the path among those present, because several kinds may share
// one and differ by provider. The reference lets the setters be chained onto the stored kind.
ImportKind &ImportKinds::declare(const QString &path)
{
    return m_kinds.emplace_back(path);
}

// The pointers lead to the registry's own kinds, in the order of declaration; callers must not
// delete them.
QList<const ImportKind *> ImportKinds::ofPath(const QString &path) const
{
    QList<const ImportKind *> result;
    for (const ImportKind &kind : m_kinds) {
        if (kind.path() == path)
            result.append(&kind);
    }
    return result;
}

const ImportKind *ImportKinds::find(const QString &path, const QString &provider) const
{
    const QList<const ImportKind *> kinds = ofPath(path);
    // Without a provider the path alone has to settle it: a path with a single kind gives that
    // kind, while "fuel-card-transactions", which has one per provider, gives null.
    if (provider.isEmpty())
        return kinds.size() == 1 ? kinds.first() : nullptr;
    // If two kinds of a path name the same provider, the one declared first is found.
    for (const ImportKind *kind : kinds) {
        if (kind->hasProvider(provider))
            return kind;
    }
    return nullptr;
}

// Gives each path once, at the place of its first declaration, however many kinds share it.
QStringList ImportKinds::paths() const
{
    QStringList result;
    for (const ImportKind &kind : m_kinds) {
        if (!result.contains(kind.path()))
            result.append(kind.path());
    }
    return result;
}

void ImportKinds::declareAll()
{
    static QMutex mutex;
    static bool declared = false;
    const QMutexLocker lock(&mutex);
    if (declared)
        return;
    // Set before the work but still under the lock, so a second caller waits at the mutex and
    // returns only when the declarations are complete.
    declared = true;
    // In the chains below, the setters refer to columns by the key to the right of the "=", not by
    // the caption. Renaming a key in columns() therefore means changing it in naturalKey(),
    // listFields(), listSums(), keptApart() and assignedBy() too.
    ImportKinds &kinds = instance();

    // The toll statements of E-ZPass, I-PASS, Ktag and PrePass.
    kinds.declare(u"tolls"_s).files(u"csv"_s).providers(u"EZPass IPass Ktag PrePass"_s).providerKey(u"providerType"_s)
        .columns(u"Post Date=postDate:datetime; Transaction Date=transactionDate:datetime; Transponder=transponder; "
                 u"Plaza=plaza; Amount=amount:real; Agency?=facilityAgency"_s)
        .assignedBy(u"transponder"_s, u"transponders"_s, u"transponderNumber"_s)
        .providerAccount(u"toll-providers"_s, u"providerId"_s, u"providerName"_s)
        .into(u"tolls"_s).naturalKey(u"transponder transactionDate plaza"_s);

    // A fuel-card provider's transactions: each a purchase of the type "Fuel" unless the
    // row says otherwise, booked to the driver and truck of the company's card it names,
    // standing for the provider's record that it keeps.
    const auto fuelCards = [&kinds](const QString &files, const QString &provider) -> ImportKind & {
        // The lambda has to state its ImportKind & return type: a deduced one would return a copy,
        // and the setters chained on afterwards would miss the registered kind. There is no into()
        // here, so the collection stays equal to the path.
        return kinds.declare(u"fuel-card-transactions"_s).files(files).providers(provider).providerKey(u"provider"_s)
            .providerInBulkQuery().defaults(u"type=Fuel"_s)
            .assignedBy(u"cardNumber"_s, u"fuel-cards"_s, u"cardNumber"_s).ownIdIn(u"fuelCardTransactionId"_s);
    };

    // The transactions of TCS fuel cards.
    fuelCards(u"csv"_s, u"TcsIMAP"_s)
        .columns(u"Transaction Date=transactionDate:datetime; Card Number=cardNumber; Unit Number=unitNumber; "
                 u"Driver Name=driverName; Trailer Number=trailerNumber; Truck Stop=truckStop; City=city; "
                 u"State=state; Fuel Amount=fuelAmount:real; Fuel Quantity=fuelQuantity:real; Fuel Ppg=fuelPpg:real; "
                 u"Fuel Discount=fuelDiscount:real; Bio Amount=bioAmount:real; Bio Quantity=bioQuantity:real; "
                 u"Bio Ppg=bioPpg:real; Bio Discount=bioDiscount:real; Reefer Amount=reeferAmount:real; "
                 u"Reefer Quantity=reeferQuantity:real; Reefer Ppg=reeferPpg:real; "
                 u"Reefer Discount=reeferDiscount:real; Oil Amount=oilAmount:real; Oil Quantity=oilQuantity:real; "
                 u"Def Amount=defAmount:real; Def Quantity=defQuantity:real; Def Ppg=defPpg:real; "
                 u"Gas Amount=gasAmount:real; Gas Quantity=gasQuantity:real; Gas Ppg=gasPpg:real; Cash=cash:real; "
                 u"Check Amount=checkAmount:real; Check Driver Information=checkDriverInformation; "
                 u"Discount=discount:real; Company Discount=companyDiscount:real; "
                 u"Driver Discount=driverDiscount:real; Fee=fee:real; Amount=amount:real"_s)
        .listFields(u"unit=unitNumber; locationName=truckStop; quantity=fuelQuantity; "
                    u"retailUnitPrice=fuelPpg; fees=fee"_s)
        .keptApart(u"driverName=providerDriverName"_s)
        .naturalKey(u"cardNumber transactionDate amount"_s);

    // The transactions of Love's fuel cards.
    fuelCards(u"csv"_s, u"LOVEs"_s)
        .columns(u"Transaction Date=transactionDate:datetime; Card Number=cardNumber; Unit=unit; "
                 u"Cardholder Name=cardholderName; Driver Code=driverCode; "
                 u"Product1 Description=product1Description; Truck Stop=truckStop; City=city; State=state; "
                 u"Discount=discount:real; Total Amount Due=totalAmountDue:real; "
                 u"Diesel Gallons=dieselGallons:real; Diesel Gross Cost=dieselGrossCost:real; "
                 u"Reefer Gallons=reeferGallons:real; Reefer Cost=reeferCost:real; DEF Gallons=defGallons:real; "
                 u"DEF Cost=defCost:real; Quarts of Oil=quartsOfOil:real; Oil Cost=oilCost:real; Fee=fee:real; "
                 u"Cash Advance Amount=cashAdvanceAmount:real; Cash Advance Charges=cashAdvanceCharges:real; "
                 u"Product1 Amount=product1Amount:real"_s)
        .listFields(u"locationName=truckStop; item=product1Description; quantity=dieselGallons; fees=fee"_s)
        // The Total Amount Due is what Love's charges: the discount is taken and the fee added.
        .listSums(u"amount=totalAmountDue+discount-fee"_s)
        .naturalKey(u"cardNumber transactionDate totalAmountDue"_s);

    // The transactions of Motive cards: the header and up to three items, one group of columns each.
    QString motive = u"Transaction Date=transactionDate:datetime; Card Number=cardNumber; Driver Name=driverName; "
                     u"Vehicle ID=vehicleId:text; Merchant Name=merchantName; Merchant City=merchantCity; "
                     u"Merchant State=merchantState; Amount Paid=amountPaid:real; Rebates=rebates:real; "
                     u"Net Amount=netAmount:real; Invoice Number=invoiceNumber"_s;
    // Eight groups for three items each add 24 columns to the eleven above. arg() replaces both
    // markers of a group, so "Cost %1=cost%1:real" becomes "Cost 1=cost1:real" for the first item.
    for (const QString &group : {u"Category %1=category%1"_s, u"Cost %1=cost%1:real"_s, u"Rebate %1=rebate%1:real"_s,
                                 u"Net Amount %1=netAmount%1:real"_s, u"Description %1=description%1"_s,
                                 u"Quantity %1=quantity%1:real"_s, u"Price per Unit %1=pricePerUnit%1:real"_s,
                                 u"Your Price %1=yourPrice%1:real"_s}) {
        for (int item = 1; item <= 3; ++item)
            motive += u"; "_s + group.arg(item);
    }
    // Only the first item feeds item, quantity and the unit prices; items 2 and 3 stay in their
    // own columns. Amount and discount come from the header columns, which are not numbered.
    fuelCards(u"csv"_s, u"Motive"_s).columns(motive)
        .listFields(u"invoice=invoiceNumber; unit=vehicleId; locationName=merchantName; "
                    u"city=merchantCity; state=merchantState; item=description1; "
                    u"quantity=quantity1; retailUnitPrice=pricePerUnit1; yourUnitPrice=yourPrice1; "
                    u"amount=amountPaid; discount=rebates"_s)
        .keptApart(u"driverName=providerDriverName"_s)
        .naturalKey(u"cardNumber transactionDate invoiceNumber"_s);

    // The transactions of Pilot Flying J cards, from the provider's workbooks.
    fuelCards(u"xlsx"_s, u"PilotFlyJ"_s)
        .columns(u"Card Number=cardNumber; Card Description=cardDescription; "
                 u"Transaction Date=transactionDate:datetime; Transaction Number=transactionNumber:int; "
                 u"Store Number=storeNumber:int; Store City=storeCity; Store State=storeState; Product=product; "
                 u"Driver=driver:int; Odometer=odometer:int; Trailer=trailer; Vehicle=vehicle; "
                 u"Quantity=quantity:real; Fuel=fuel:real; Merchandise=merchandise:real; "
                 u"Detail Total=detailTotal:real; Invoice Amount=invoiceAmount:real"_s)
        .listFields(u"invoice=transactionNumber; unit=vehicle; city=storeCity; state=storeState; "
                    u"item=product; amount=invoiceAmount"_s)
        .keptApart(u"driver=providerDriver"_s)
        .naturalKey(u"cardNumber transactionDate transactionNumber product"_s);

    // The transactions of QuikQ cards; transaction numbers keep their leading zeros.
    fuelCards(u"csv"_s, u"QuikqIMAP"_s)
        .columns(u"Transaction Date=transactionDate:datetime; Card Number=cardNumber; Unit Number=unitNumber; "
                 u"Driver Name=driverName; Trailer Number=trailerNumber; Transaction Number=transactionNumber; "
                 u"Sequence Number=sequenceNumber:int; POS Ticket Number=posTicketNumber; Truck Stop=truckStop; "
                 u"City=city; State=state; Product Description=productDescription; Amount=amount:real; "
                 u"Quantity=quantity:real; Price per Gallon=ppg:real; Discount=discount:real; Tax=tax:real; "
                 u"Fuel Adjusted Price per Gallon with Discount=adjustedPpg:real; Fee=fee:real"_s)
        .listFields(u"invoice=transactionNumber; unit=unitNumber; locationName=truckStop; "
                    u"item=productDescription; retailUnitPrice=ppg; yourUnitPrice=adjustedPpg; "
                    u"fees=fee"_s)
        .keptApart(u"driverName=providerDriverName"_s)
        
        .naturalKey(u"cardNumber transactionDate transactionNumber productDescription"_s);

    // The transactions of EFS cards.
    fuelCards(u"csv"_s, u"EfsIMAP"_s)
        .columns(u"Card #=cardNumber; Transaction Date=transactionDate:datetime; Invoice=invoice; Unit=unit; "
                 u"Driver Name=driverName; Location Name=locationName; City=city; State=state; Fees=fees:real; "
                 u"Item=item; Unit Price=unitPrice:real; Quantity=quantity:real; Amount=amount:real; "
                 u"Retail Unit Price=retailUnitPrice:real; Discount=discount:real; Retail Amount=retailAmount:real"_s)
        .listFields(u"yourUnitPrice=unitPrice"_s)
        .keptApart(u"driverName=providerDriverName"_s)
        .naturalKey(u"cardNumber transactionDate invoice item amount"_s);

    // Express (money) codes as the fuel-card providers export them.
    kinds.declare(u"express-codes"_s).files(u"csv"_s)
        .columns(u"Ref Number=refNumber; Issued To=issuedTo; Issued Date=issuedDate:date; Fee=fee:real; "
                 u"Original Amount=originalAmount:real; Amount Used=amountUsed:real; Comments?=comments; Code=code; "
                 u"Void?=void:bool"_s)
        .into(u"express-codes"_s).naturalKey(u"code"_s);
    // Both run while the mutex is held. It is not recursive, so a call of declareAll() from inside
    // them would wait forever; they must use the registry they are given.
    declareRecordKinds(kinds);
    declareFleetKinds(kinds);
}

} // namespace standin
