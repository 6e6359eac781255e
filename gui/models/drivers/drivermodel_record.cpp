// The part of DriverModel that reads and writes the driver on the server: the
// load (groups first), the record's fields, validation and the save.
#include "gui/models/drivers/drivermodel.h"

#include "core/db/foreignkey.h"
#include "core/highlights/highligtsmanager.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/drivercommentslistmodel.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/providers/eldlogmodel.h"
#include "gui/models/settlements/driversettlementslistmodel.h"
#include "core/network/httprequest.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/settlements/drivermessagestransformer.h"
#include "gui/models/trucks/truckmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/documents/imagehelper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QSharedPointer>
#include <QUrlQuery>

#include <span>

namespace {

// An unsigned number from a number or a text of digits; 0 for anything else.
quint64 unsignedOf(const QVariant &value)
{
    // The value goes through its text, so numbers and digit strings are treated alike. An absent
    // value gives an empty text and thus 0, and so do "-5" and "12a"; callers take 0 as "no id".
    bool ok = false;
    const quint64 number = value.toString().toULongLong(&ok);
    return ok ? number : 0;
}

} // namespace

// Accepts two row shapes: the driver's own record, and a row that carries the driver under keys
// starting with "driver.". Either an owner id or the hasOwner flag is enough: a row with just
// "driver.payToOwnerId" = 17 gives true, and so does one without an id but with
// "extraData.hasOwner" set.
bool driverHasOwner(const QVariantMap &row)
{
    quint64 owner = unsignedOf(row.value(QStringLiteral("payToOwnerId")));
    if (owner == 0)
        owner = unsignedOf(row.value(QStringLiteral("driver.payToOwnerId")));
    bool hasOwner = row.value(QStringLiteral("extraData.hasOwner")).toBool();
    // In the second shape the extra data is a nested map under one key, not a flat dotted key as
    // in the first. A missing map reads as empty and gives false.
    if (!hasOwner)
        hasOwner = row.value(QStringLiteral("driver.extraData")).toMap().value(QStringLiteral("hasOwner")).toBool();
    return owner != 0 || hasOwner;
}

// --- load ---

namespace {

// The key text of an enumerator; null for a value that names none (a record
// read with an unknown key), so that such a value never travels as a bad key.
template<typename Enum>
QVariant keyOf(Enum value)
{
    // valueToKey() returns a null pointer for a value without an enumerator. The null variant made
    // from it is the mark by which saveBody() finds the fields it must leave out.
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    return key ? QVariant(QString::fromLatin1(key)) : QVariant();
}

// The enumerator named by a record's key text; -1 for a text that names none.
template<typename Enum>
Enum enumOf(const QVariant &value)
{
    // An absent field gives an empty key, which names no enumerator either, so it too ends as -1.
    // On saving, keyOf() looks such a value up again, and a null result keeps it out of the body.
    bool ok = false;
    const int number = QMetaEnum::fromType<Enum>().keyToValue(value.toString().toLatin1().constData(), &ok);
    return Enum(ok ? number : -1);
}

// Takes both forms a list can have in a variant, a JSON array or a variant list. Anything else, an
// absent value included, becomes an empty array, so callers can loop without a check.
QJsonArray arrayOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QJsonArray)
        return value.toJsonArray();
    return QJsonArray::fromVariantList(value.toList());
}

// Brings a date, a date with time or a text to a plain date. Of a text the first ten characters
// count: "2024-03-05T22:30:00Z" gives 5 March 2024, with no shift to local time. An absent or
// malformed value gives an invalid date, which stands for "not set" in this class.
QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Gives ids one form, so that they can be compared as text: 42 and "42" both become "42", while 0,
// null and non-numbers become the empty text that means "none".
QString idText(const QVariant &value)
{
    const quint64 id = unsignedOf(value);
    return id ? QString::number(id) : QString();
}

const QString kDriversPath = QStringLiteral("drivers");

} // namespace

// Puts the fields back to their defaults before announcing them with zipChanged and dataChanged at
// the end, so that whoever reads the model on those signals sees no mix of old and new values.
void DriverModel::clearData()
{
    for (QString *text : {&m_firstName, &m_lastName, &m_address, &m_city, &m_state, &m_country, &m_zip, &m_phone,
                          &m_email, &m_comments, &m_ssn})
        text->clear();
    m_fuelCardsModel->clear();
    m_transpondersModel->clear();
    for (QString *text : {&m_emergencyContact, &m_emergencyPhone, &m_licenseNumber, &m_licenseState, &m_totalEscrow,
                          &m_totalAdvance, &m_truck, &m_trailer, &m_coordinator})
        text->clear();

    for (QDate *date : {&m_birthDate, &m_hireDate, &m_preemploymentVerificationDate, &m_firstCdlIssuanceDate,
                        &m_terminationDate})
        *date = QDate();
    for (HighlightDateFieldItem *item : {&m_licenseExpDate, &m_medicalCardExpDate, &m_reviewDate, &m_lastCQDate,
                                         &m_lastMvrDate})
        item->setDate(QDate());
    // This date has a signal of its own, sent just when there was a date to remove;
    // readDocumentDates() follows the same rule.
    if (m_lastDrugTestDate.isValid()) {
        m_lastDrugTestDate = QDate();
        emit lastDrugTestDateChanged();
    }

    m_payValue = m_payValue2 = m_percent = m_payToOwnerValue = m_fuelDiscountValue = m_fuelDiscountPercent = 0.0;
    m_stopFeeRate = 0.0;
    m_guaranteedMiles = 0;
    m_type = Type::None;
    m_payMethod = PayMethod::None;
    m_gender = GenderComboBoxListModel::Male;
    m_fuelDiscountType = FuelDiscountTypes::Empty;
    m_taxForm = TaxFormComboBoxListModel::None;

    if (!m_mainGroup.isEmpty()) {
        m_mainGroup.clear();
        emit mainGroupChanged();
    }
    m_payToDriver.clear();
    setPayToOwner(QString());
    m_deductFuelCards = Deduct::None;
    emit deductValuesChanged();
    m_deductTolls = Deduct::None;
    emit deductValuesChanged();
    m_companyId.clear();
    m_dispatcherId.clear();

    // These defaults are not all false: a cleared record counts as active, eligible for rehire and
    // so on, until readRecord() puts in the stored values.
    m_active = m_sendTargetCost = m_showSettlementsInApp = m_eligibleForRehire = m_advance = true;
    m_freezePayable = false;
    // The reset matters for the next load: readDocumentDates() just raises the first two flags and
    // does not lower them, so without it a date would stay locked because of the previous driver's
    // documents.
    m_licenseExpDateReadOnly = m_medicalCardExpDateReadOnly = m_lastCQDateReadOnly = m_lastMVRDateReadOnly =
        m_lastDrugTestDateReadOnly = false;

    emit zipChanged();
    emit dataChanged();
}

// The groups are loaded before the record, because readRecord() can tick the driver's groups in
// the group model once that has rows.
void DriverModel::loadExisting()
{
    // Taken before the asynchronous step. If another load starts while the groups are on their
    // way, the current serial no longer equals this copy and the callback gives up, so an outdated
    // request cannot overwrite the newer record.
    const quint64 serial = loadSerial();
    loadGroups([this, serial] {
        // A later load has taken over; it ends with its own loaded().
        if (serial != loadSerial())
            return;
        QUrlQuery query;
        HttpRequest::setRelations(query, {{QStringLiteral("fuelCards"), true}, {QStringLiteral("transponders"), true}},
                                  true);
        // Asks for the "extraData" values: the dates found in documents, which readDocumentDates()
        // prefers, and the hasOwner flag read by driverHasOwner().
        query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
        requestRecord({.path = recordPath(kDriversPath),
                       .invalidText = tr("Not found!"),
                       .query = query,
                       .read = [this] { readRecord(); },
                       .settled = [this](LoadOutcome outcome) {
                           // The alerts need the id of a record that could be asked for, so they
                           // are skipped when there was no path. The other outcomes run the check.
                           if (outcome != LoadOutcome::NoPath)
                               m_commentsHelper->checkAlerts(kDriversPath, itemId());
                       }});
    });
}

void DriverModel::loadNew()
{
    // Guards against a newer load in the same way as loadExisting(): a late groups reply must not
    // turn a driver opened meanwhile into a new record.
    const quint64 serial = loadSerial();
    loadGroups([this, serial] {
        if (serial != loadSerial())
            return;
        setNewRecord(true);
        emit loaded(false);
    });
}

// Copies the received row into the fields. Order counts in places: the pay method and the discount
// type are read before the amounts they explain, and the groups are ticked before the main group
// is set. saveBody() does the reverse, so a change in how a field is read usually needs its
// counterpart there.
void DriverModel::readRecord()
{
    // The row is flat, with dotted keys for related records such as "truck.unitNumber"; the
    // trailer is a map nested inside it and takes a second lookup.
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    const auto text = [&value](const char *key) { return value(key).toString(); };

    m_firstName = text("firstName");
    m_lastName = text("lastName");
    m_address = text("address");
    m_city = text("city");
    m_state = text("state");
    m_country = text("country");
    m_zip = text("zip");
    m_phone = text("phoneNumber");
    m_email = text("email");
    m_comments = text("comments");
    m_ssn = text("ssn");
    m_emergencyContact = text("emergencyContact");
    m_emergencyPhone = text("emergencyPhoneNumber");
    m_licenseNumber = text("licenseNumber");
    m_licenseState = text("licenseState");
    m_birthDate = dateOf(value("birthDate"));

    // Sets the expiry and check dates together with their read-only flags, so the signal after it
    // finds both up to date.
    readDocumentDates();
    emit existsDocumntsChanged();

    m_hireDate = dateOf(value("hireDate"));
    m_preemploymentVerificationDate = dateOf(value("preemploymentVerificationDate"));
    m_reviewDate.setDate(dateOf(value("reviewDate")));
    m_firstCdlIssuanceDate = dateOf(value("firstCdlIssuanceDate"));
    m_terminationDate = dateOf(value("terminationDate"));

    m_payMethod = enumOf<PayMethod>(value("payMethod"));
    const double pay = value("payValue").toDouble();
    // The server keeps one "payValue" whose meaning depends on the pay method, and here it is
    // split over two fields. A value of 25 with Percent gives m_percent 25 and m_payValue 0; with
    // another method it is the other way round. The unused field is zeroed so that no former
    // amount shows up when the method is switched.
    m_percent = m_payMethod == PayMethod::Percent ? pay : 0.0;
    m_payValue = m_payMethod == PayMethod::Percent ? 0.0 : pay;
    m_payValue2 = value("payValue2").toDouble();
    // "payValue2" serves as the number of miles under GuaranteedMiles: 2500.0 becomes 2500, and a
    // fraction is cut off. The test for a positive value comes first because converting a negative
    // double to an unsigned integer is undefined in C++.
    m_guaranteedMiles = m_payMethod == PayMethod::GuaranteedMiles && m_payValue2 > 0 ? uint(m_payValue2) : 0;
    m_payToOwnerValue = value("payValueOwner").toDouble();
    m_type = enumOf<Type>(value("type"));
    m_gender = enumOf<GenderComboBoxListModel::Gender>(value("gender"));
    m_payToDriver = idText(value("payToId"));

    m_deductFuelCards = enumOf<Deduct>(value("fuelCardDeducted"));
    emit deductValuesChanged();
    m_deductTolls = enumOf<Deduct>(value("deductTolls"));
    emit deductValuesChanged();

    m_active = value("active").toBool();
    m_freezePayable = value("freezePayable").toBool();
    m_sendTargetCost = value("sendPayUnit").toBool();
    m_showSettlementsInApp = value("showSettlementsInApp").toBool();
    m_eligibleForRehire = value("eligibleForRehire").toBool();
    m_advance = value("advance").toBool();

    // Announced also when the owner id stays the same (a reader without the pay
    // rights gets no "payToOwnerId", only whether there is an owner).
    setPayToOwnerEnabled(driverHasOwner(row));
    setPayToOwner(text("payToOwnerId"));

    m_truck = text("truck.unitNumber");
    m_trailer = value("truck.trailer").toMap().value(QStringLiteral("unitNumber")).toString();
    m_coordinator = text("coordinator.name");
    m_companyId = idText(value("companyId"));
    m_dispatcherId = idText(value("dispatcherId"));
    // The dispatcher as stored on the server. validate() compares the edited one with it to see
    // whether it was changed since the load or the last save.
    m_savedDispatcherId = m_dispatcherId;

    m_taxForm = enumOf<TaxFormComboBoxListModel::TaxForm>(value("taxForm"));
    m_stopFeeRate = value("stopFeeRate").toDouble();
    m_fuelDiscountType = enumOf<FuelDiscountTypes>(value("fuelDiscountType"));
    const double discount = value("fuelDiscount").toDouble();
    // "fuelDiscount" is one number as well, a percentage or an amount depending on its type. Both
    // fields are zeroed first, so a type that uses neither leaves both at 0. With PerGallon, 0.15
    // goes to m_fuelDiscountValue and the percentage stays 0.
    m_fuelDiscountValue = m_fuelDiscountPercent = 0.0;
    if (m_fuelDiscountType == FuelDiscountTypes::TransactionAmount
        || m_fuelDiscountType == FuelDiscountTypes::FuelProviderDiscount)
        m_fuelDiscountPercent = discount;
    else if (m_fuelDiscountType == FuelDiscountTypes::PerGallon)
        m_fuelDiscountValue = discount;

    const quint64 truckId = unsignedOf(value("truck.id"));
    // validate() needs this: a change of dispatcher calls for a notice just when the driver has a
    // truck.
    m_truckIsConnected = truckId != 0;

    setQbEnabled(QBAll);
    emit zipChanged();
    emit dataChanged();
    m_eldLogModel->loadHosStatus(uint(truckId));

    // Ticks can be set just on rows that exist, so with an empty group list this whole step is
    // skipped, the main group included.
    if (m_groupModel->rowCount() > 0) {
        const QJsonArray groups = arrayOf(value("driverGroups"));
        QStringList ids;
        // The id may come as a number or as text. Going through a variant covers both, whereas
        // QJsonValue::toString() would give an empty text for a number.
        for (const QJsonValue &group : groups)
            ids.append(group.toObject().value(QStringLiteral("id")).toVariant().toString());
        m_groupModel->setCheckedStringValues(ids);
        const QString main = idText(value("driverGroupId"));
        if (main != m_mainGroup) {
            m_mainGroup = main;
            emit mainGroupChanged();
        }
        // Remembers that the stored record has groups but no main group. fillMainGroups() then
        // respects the blank choice and does not put the first ticked group in its place.
        m_mainGroupLeftEmpty = m_mainGroup.isEmpty() && !groups.isEmpty();
    }

    // Four lists of codes are read in the same way. A key missing from the record gives an empty
    // list, which clears the ticks left from before.
    const std::pair<MultiComboBoxModel *, const char *> codeLists[] = {
        {m_stopFeeTypeModel, "stopFeeTypes"},
        {m_cdlClassificationModel, "cdlClassifications"},
        {m_licenseTypeModel, "licenseTypes"},
        {m_licenseRestrictionsModel, "licenseRestrictions"},
    };
    for (const auto &[list, key] : codeLists) {
        QStringList codes;
        for (const QJsonValue &code : arrayOf(value(key)))
            codes.append(code.toVariant().toString());
        list->setCheckedStringValues(codes);
    }

    m_fuelCardsModel->setCheckedItems(TruckModel::parseFuelCards(arrayOf(value("fuelCards"))));
    m_transpondersModel->setCheckedItems(TruckModel::parseTransponders(arrayOf(value("transponders"))));
}

// Fills five dates that may come from the driver's documents or from the record itself, and notes
// for each which one it was. A date taken from a document is marked read-only, and saveBody() does
// not send it, so the record's own value on the server is left as it is.
void DriverModel::readDocumentDates()
{
    const auto dateAt = [this](const char *key) {
        const QVariant value = recordData.value(QLatin1String(key));
        return value.isNull() ? QDate() : dateOf(value);
    };
    // The later of the document dates, or the record's own date when there is none.
    const auto pick = [&](std::initializer_list<const char *> documents, const char *own, bool *fromDocuments) {
        // With an annual date of 2024-02-10 and a pre-employment date of 2023-05-01 the result is
        // 2024-02-10 and the flag is set, even if the record's own date is later. The own date
        // counts when no document has a valid one.
        QDate date;
        bool found = false;
        for (const char *key : documents) {
            const QDate document = dateAt(key);
            if (!document.isValid())
                continue;
            found = true;
            if (!date.isValid() || document > date)
                date = document;
        }
        // Written on each call, also with false, so one variable can serve several picks in a row.
        if (fromDocuments)
            *fromDocuments = found;
        return found ? date : dateOf(recordData.value(QLatin1String(own)));
    };
    bool documents = false;
    m_licenseExpDate.setDate(pick({"extraData.cdlDateExpFromDocs"}, "licenseExpirationDate", &documents));
    // Here a document date just switches the flag on; clearData() switches it off. The flags of
    // the other three dates are passed to pick() directly and are set either way.
    if (documents)
        m_licenseExpDateReadOnly = true;
    m_medicalCardExpDate.setDate(pick({"extraData.medicalCardExpDateFromDocs"}, "medicalCardExpiration", &documents));
    if (documents)
        m_medicalCardExpDateReadOnly = true;
    m_lastMvrDate.setDate(pick({"extraData.annualMVRIssuedDateFromDocs", "extraData.preEmploymentMVRIssuedDateFromDocs"},
                               "lastMVRDate", &m_lastMVRDateReadOnly));
    m_lastCQDate.setDate(pick({"extraData.annualCQIssuedDateFromDocs", "extraData.preEmploymentCQIssuedDateFromDocs"},
                              "lastCQDate", &m_lastCQDateReadOnly));
    const QDate drugTest = pick({"extraData.randomDTIssuedDateFromDocs", "extraData.preEmploymentDTIssuedDateFromDocs"},
                                "lastDrugTestDate", &m_lastDrugTestDateReadOnly);
    // The signal goes out just for a real change, after the new date is in place.
    if (drugTest != m_lastDrugTestDate) {
        m_lastDrugTestDate = drugTest;
        emit lastDrugTestDateChanged();
    }
}

void DriverModel::afterLoad()
{
    loadCounters();
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The reply may arrive when the model already shows another driver. The id taken now is
    // compared with the current one then, so that a late photo does not land on the wrong record.
    const QString id = itemId();
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        if (result.isSuccess() && id == itemId())
            setDriverPhoto(result.data);
    });
    request->getMedia(QStringLiteral("drivers/%1/photo").arg(segment), true);
}

void DriverModel::loadCounters()
{
    // One reply supplies the row counts of all the tables listed here, without loading their rows.
    // A key missing from it sets the count to 0. Some keys differ from the model's name, such as
    // "recurringCharges" for the deductions, so a new table needs the server's key.
    requestCounters(kDriversPath, [this](const QVariantMap &counts) {
        const std::pair<const char *, TableModel *> tables[] = {
            {"files", m_filesModel},
            {"comments", m_commentsModel},
            {"pto", m_ptoModel},
            {"charges", m_chargesModel},
            {"recurringCharges", m_deductionsModel},
            {"expressCodes", m_expressCodesModel},
            {"fuelCardTransactions", m_fuelCardTransactionsModel},
            {"tollTransactions", m_tollsModel},
            {"settlements", m_settlementsModel},
            {"tickets", m_ticketsModel},
            {"claims", m_claimsModel},
            {"accidents", m_accidentsModel},
            {"inspections", m_inspectionsModel},
            {"inventory", m_inventoryModel},
        };
        for (const auto &[key, table] : tables)
            table->setTotalCount(counts.value(QLatin1String(key)).toInt());
    });
}

// Rebuilds the choice of main groups from the ticked groups and then picks one. If the old main
// group was 3 and 5 and 3 are ticked, 3 stays; if 5 and 8 are ticked, 5 takes over, being the
// first; with no ticks it stays empty.
void DriverModel::fillMainGroups()
{
    const QString old = m_mainGroup;
    if (!m_mainGroup.isEmpty()) {
        // Cleared and announced before the list is emptied, so the selection does not point at an
        // entry that is gone. The old value is kept in a local variable for the search below.
        m_mainGroup.clear();
        emit mainGroupChanged();
    }
    m_mainGroupModel->clear();
    // A blank entry comes first, so that the user can choose to have no main group.
    m_mainGroupModel->addItem(QStringLiteral(" "), 0);
    const QList<QPair<QString, QString>> checked = m_groupModel->checkedItems();
    bool oldListed = false;
    for (const auto &[name, value] : checked) {
        m_mainGroupModel->addItem(name, value);
        oldListed = oldListed || (!old.isEmpty() && value == old);
    }
    // The old choice wins as long as it is still ticked. The first ticked group is put in just
    // when the loaded record had not left the main group empty on purpose of its own data.
    if (oldListed)
        setMainGroup(old);
    else if (!m_mainGroupLeftEmpty && !checked.isEmpty())
        setMainGroup(checked.first().second);
    emit dataChanged();
}

// --- validation and save ---

void DriverModel::validate()
{
    // On this path validated() is not emitted. The check goes on when
    // validateActiveRecurringCharges() is called, once the notice about the truck has been dealt
    // with.
    if (m_truckIsConnected && m_dispatcherId != m_savedDispatcherId) {
        emit notifyTruckCoordinatorUpdate();
        return;
    }
    validateActiveRecurringCharges();
}

void DriverModel::validateActiveRecurringCharges()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    // Recurring charges matter just for a driver being made inactive, and a driver without a valid
    // id cannot be asked about, so both cases pass at once.
    if (m_active || segment.isEmpty()) {
        emit validated(true);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            emit validated(false);
            return;
        }
        // With charges still active there is no validated() yet: the receiver of
        // handleActiveRecurringCharges decides, and deactivateRecurringCharges() is the way on
        // that ends in validated().
        if (result.firstRow().value(QStringLiteral("count")).toDouble() != 0)
            emit handleActiveRecurringCharges();
        else
            emit validated(true);
    });
    request->get(QStringLiteral("drivers/%1/active-recurring-charges-count").arg(segment));
}

void DriverModel::deactivateRecurringCharges()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        emit validated(true);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit validated(false);
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The deductions are reloaded because the server has just changed them; validated(true)
        // then lets the save proceed.
        m_deductionsModel->select();
        emit validated(true);
    });
    request->post(QStringLiteral("drivers/%1/recurring-charges/deactivate").arg(segment), QVariantMap());
}

void DriverModel::saveItem()
{
    saveModel();
}

// Runs twice for one save. At stage 0 it moves to 1 and starts the escrow check; the check, or the
// confirmation of its dialog, calls it again, and at stage 1 it goes back to 0 and sends the
// record.
void DriverModel::saveModel()
{
    if (m_saveStage == 0) {
        // Must be set before checkEscrow(), which may call saveModel() again right away; at stage
        // 0 that call would start the check anew, without end.
        m_saveStage = 1;
        checkEscrow();
        return;
    }
    m_saveStage = 0;
    sendRecord();
}

void DriverModel::rejectSaving()
{
    // Back to the first stage, so that the next save runs the escrow check again and does not send
    // the record at once. The error text is emptied because the user's refusal is not an error.
    m_saveStage = 0;
    setErrorText(QString());
    emit saved(false);
}

void DriverModel::checkEscrow()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    // The check is meant for a stored driver with a termination date, and needs the right to see
    // charges. In the other cases there is nothing to ask, and the save continues directly.
    if (isNew() || segment.isEmpty() || !m_terminationDate.isValid()
        || !RightsChecker::instance().hasRight(RightsChecker::DriverChargesView)) {
        saveModel();
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this](const HttpResult &result) {
            if (!result.isSuccess()) {
                // Without this reset the next attempt would skip the check and send the record.
                m_saveStage = 0;
                setErrorText(result.errorString());
                emit saved(false);
                return;
            }
            const double escrow = result.firstRow().value(QStringLiteral("totalEscrow")).toDouble();
            // With an escrow of 250 the dialog opens and the save rests at stage 1, with no
            // saved() signal so far. A further saveModel() call continues it and rejectSaving()
            // ends it. Zero or a negative amount goes straight on.
            if (escrow > 0) {
                emit openTerminationConfDialog(m_firstName + QLatin1Char(' ') + m_lastName,
                                               MoneyConverter::money2String(escrow, QLocale().currencySymbol(), 2));
                return;
            }
            saveModel();
        },
        Qt::QueuedConnection);
    request->get(QStringLiteral("drivers/%1/charges/totals").arg(segment));
}

// Builds the body for both creating and updating. Fields the user may not edit, dates that come
// from documents and enum values without a key are left out, not sent as empty, so that the
// server's values are not overwritten by them.
QVariantMap DriverModel::saveBody() const
{
    const auto id = [](const QString &text) { return QVariant::fromValue(DB::ForeignKey(text)); };
    QVariantMap body{
        {QStringLiteral("firstName"), m_firstName.simplified()},
        {QStringLiteral("lastName"), m_lastName.simplified()},
        {QStringLiteral("type"), keyOf(m_type)},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("gender"), keyOf(m_gender)},
        {QStringLiteral("birthDate"), m_birthDate},
        {QStringLiteral("emergencyContact"), m_emergencyContact},
        {QStringLiteral("emergencyPhoneNumber"), m_emergencyPhone},
        {QStringLiteral("phoneNumber"), m_phone},
        {QStringLiteral("licenseNumber"), m_licenseNumber},
        {QStringLiteral("licenseState"), m_licenseState},
        {QStringLiteral("hireDate"), m_hireDate},
        {QStringLiteral("terminationDate"), m_terminationDate},
        {QStringLiteral("reviewDate"), m_reviewDate.date()},
        {QStringLiteral("firstCdlIssuanceDate"), m_firstCdlIssuanceDate},
        {QStringLiteral("preemploymentVerificationDate"), m_preemploymentVerificationDate},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("freezePayable"), m_freezePayable},
        {QStringLiteral("sendPayUnit"), m_sendTargetCost},
        {QStringLiteral("showSettlementsInApp"), m_showSettlementsInApp},
        {QStringLiteral("driverGroupId"), id(m_mainGroup)},
        {QStringLiteral("fuelCardDeducted"), keyOf(m_deductFuelCards)},
        {QStringLiteral("eligibleForRehire"), m_eligibleForRehire},
        {QStringLiteral("advance"), m_advance},
        {QStringLiteral("deductTolls"), keyOf(m_deductTolls)},
        {QStringLiteral("companyId"), id(m_companyId)},
        {QStringLiteral("dispatcherId"), id(m_dispatcherId)},
        {QStringLiteral("driverGroups"), m_groupModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("fuelCards"), m_fuelCardsModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("transponders"), m_transpondersModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("cdlClassifications"), m_cdlClassificationModel->checkedValues()},
        {QStringLiteral("licenseTypes"), m_licenseTypeModel->checkedValues()},
        {QStringLiteral("licenseRestrictions"), m_licenseRestrictionsModel->checkedValues()},
    };
    const RightsChecker &rights = RightsChecker::instance();
    // Both rights are needed. A user who cannot view the pay data does not get all of it on
    // loading, so the fields may hold mere defaults, and sending those would replace the stored
    // amounts.
    if (rights.hasRight(RightsChecker::DriverFinancialDataView) && rights.hasRight(RightsChecker::DriverFinancialDataEdit)) {
        // Reverses the split made in readRecord(): the type tells which of the two fields holds
        // the number, and a type that uses neither sends 0.
        double discount = 0.0;
        if (m_fuelDiscountType == FuelDiscountTypes::TransactionAmount
            || m_fuelDiscountType == FuelDiscountTypes::FuelProviderDiscount)
            discount = m_fuelDiscountPercent;
        else if (m_fuelDiscountType == FuelDiscountTypes::PerGallon)
            discount = m_fuelDiscountValue;
        body.insert(QStringLiteral("taxForm"), keyOf(m_taxForm));
        body.insert(QStringLiteral("payMethod"), keyOf(m_payMethod));
        body.insert(QStringLiteral("payToOwnerId"), id(m_payToOwner));
        body.insert(QStringLiteral("payValueOwner"), m_payToOwnerValue);
        // Joins the two pay fields into the one value the server stores, as the counterpart of the
        // split in readRecord().
        body.insert(QStringLiteral("payValue"), m_payMethod == PayMethod::Percent ? m_percent : m_payValue);
        body.insert(QStringLiteral("payToId"), id(m_payToDriver));
        // The miles come from their own field under GuaranteedMiles, so 2500 edited there is sent
        // as 2500.0, and the older m_payValue2 is ignored.
        body.insert(QStringLiteral("payValue2"),
                    m_payMethod == PayMethod::GuaranteedMiles ? double(m_guaranteedMiles) : m_payValue2);
        body.insert(QStringLiteral("ssn"), m_ssn);
        body.insert(QStringLiteral("stopFeeRate"), m_stopFeeRate);
        body.insert(QStringLiteral("fuelDiscount"), discount);
        body.insert(QStringLiteral("fuelDiscountType"), keyOf(m_fuelDiscountType));
        body.insert(QStringLiteral("stopFeeTypes"), m_stopFeeTypeModel->checkedValues());
    }
    // Each of these five dates is sent just while it is the record's own. Sending one taken from a
    // document would store a copy of it in the record.
    if (!m_licenseExpDateReadOnly)
        body.insert(QStringLiteral("licenseExpirationDate"), m_licenseExpDate.date());
    if (!m_medicalCardExpDateReadOnly)
        body.insert(QStringLiteral("medicalCardExpiration"), m_medicalCardExpDate.date());
    if (!m_lastCQDateReadOnly)
        body.insert(QStringLiteral("lastCQDate"), m_lastCQDate.date());
    if (!m_lastDrugTestDateReadOnly)
        body.insert(QStringLiteral("lastDrugTestDate"), m_lastDrugTestDate);
    if (!m_lastMVRDateReadOnly)
        body.insert(QStringLiteral("lastMVRDate"), m_lastMvrDate.date());
    // A new driver can already carry an id before it is first saved. It is sent along if it has
    // the form of a path id.
    if (isNew() && DB::ForeignKey::isPathId(itemId()))
        body.insert(QStringLiteral("id"), itemId());
    // A value read from an unknown key names no enumerator: the stored one stays.
    for (const char *key : {"type", "gender", "fuelCardDeducted", "deductTolls", "taxForm", "payMethod",
                            "fuelDiscountType"}) {
        // The pay fields are in the body just for users with the financial rights, so a key may be
        // absent altogether; hence the test against the end before the value is looked at.
        const auto it = body.constFind(QLatin1String(key));
        if (it != body.constEnd() && it->isNull())
            body.remove(QLatin1String(key));
    }
    return body;
}

void DriverModel::sendRecord()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &DriverModel::takeSave, Qt::QueuedConnection);
    // A new record is posted to the collection; its id, if any, travels in the body and not in the
    // path.
    if (isNew()) {
        request->post(kDriversPath, saveBody());
        return;
    }
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        // This request is not sent, so no finished signal will come to trigger its automatic
        // deletion, and it has to be released by hand.
        request->deleteLater();
        setErrorText(tr("The driver cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    request->put(kDriversPath + QLatin1Char('/') + segment, saveBody());
}

// Handles the reply to both POST and PUT. On failure the fields and the saved dispatcher stay as
// they are, so the user can correct the data and save again.
void DriverModel::takeSave(const HttpResult &result)
{
    if (!result.isSuccess()) {
        setErrorText(result.errorString());
        emit saved(false);
        return;
    }
    if (isNew()) {
        // The server's id is adopted for a new record, since paths such as the one for the photo
        // are built from it. An empty id in the reply leaves the present one in place.
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            setItemId(id);
    }
    setQbEnabled(QBAll);
    // What was sent is now the stored state. Without this, validate() would report the same change
    // of dispatcher again on the next save.
    m_savedDispatcherId = m_dispatcherId;
    // Follows the owner id just saved, where readRecord() also accepts the flag from the server.
    setPayToOwnerEnabled(DB::ForeignKey(m_payToOwner).isValid());
    // Comes last, so that receivers find the id and the saved state already updated.
    emit saved(true);
}
