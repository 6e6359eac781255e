.pragma library

// Which search widget a column gets by its display type (SqlTableColumn::Type),
// in the search bar and in the column filter dialog, with the properties it
// starts with. clearButton: the host shows its clear button beside the widget;
// single: the widget holds the column's only condition (no further rows).

// The types searched by picking one value of a fixed list.
const listTypes = [
    13 /* ClaimStatus */, 14 /* ClaimType */, 15 /* ClaimFileType */, 85 /* VendorType */, 6 /* DriverType */,
    3 /* Gender */, 9 /* OrderBillingMethod */, 42 /* OrderBillingType */, 10 /* OrderStatus */,
    43 /* OrderTarp */, 60 /* OrderTemperatureRange */, 7 /* UserType */, 2 /* YesNo */,
    23 /* TruckFuelType */, 45 /* TruckInspectionType */, 46 /* TrailerInspectionType */,
    25 /* CustomerRating */, 28 /* CarrierSafetyRating */, 29 /* AccidentStatus */, 26 /* TicketStatus */,
    44 /* TicketCourtResultType */, 47 /* CarrierInsuranceType */, 48 /* TruckStatus */, 49 /* TrailerType */,
    30 /* MaintenanceChargeType */, 31 /* DriverRecurringChargeType */, 32 /* DriverRecurringChargeSubtype */,
    33 /* DriverRecurringChargeRecurring */, 34 /* DriverRecurringChargeDay */, 57 /* TaxForm */,
    63 /* PayMethod */, 51 /* InspectionStatus */, 52 /* InspectionLevel */, 53 /* InspectionCourtResult */,
    54 /* InspectionViolationUnit */, 50 /* VehicleInspectionType */, 58 /* FuelCardsProvider */,
    59 /* FuelCardsPageProvider */, 55 /* CustomerPaymentTerms */, 62 /* DriverMvrType */,
    66 /* EldProvider */, 68 /* FactoringProvider */, 67 /* TollProvider */, 69 /* ApiKeyType */,
    70 /* ApiServiceType */, 71 /* SmtpType */, 72 /* FuelCardTransactionType */, 76 /* EdiUpdateInterval */,
    77 /* FuelCardType */, 83 /* QbType */, 11 /* OrderAccessorialType */, 78 /* OrderBidStatus */,
    79 /* OrderStopType */, 80 /* OrderStopStatus */, 65 /* BusinessType */, 82 /* ServiceType */,
    86 /* TimeZone */, 35 /* TruckDeductionType */, 38 /* TrailerDeductionType */, 87 /* LoadBoardProvider */,
    89 /* ScheduledJobStatus */, 91 /* ExpressCodeType */, 92 /* SettlementsPayee */, 93 /* AccountClass */
]

const money = 1
const date = 4
const dateTime = 5
const orderHistoryAction = 12
const changeLogAction = 17
const double = 19
const phoneNumber = 21
const percent = 24
const orderFileType = 41
const phoneNumberWithExtension = 61

// HttpFilterFormatter::ContainsFrom
const containsFrom = 34

// type: the column's type; inDialog: for the column filter dialog (else the bar);
// precision: the column's precision; idColumn: the column is the model's integer id.
function widgetFor(type, inDialog, precision, idColumn) {
    if (type === orderHistoryAction && inDialog)
        return { source: "MultiComboBoxSearch.qml", properties: { type: type }, clearButton: false, single: true }
    if (type === orderFileType) {
        if (inDialog)
            return { source: "MultiComboBoxSearch.qml", properties: { type: type, filterFormatter: containsFrom },
                     clearButton: false, single: true }
        return { source: "ComboBoxSearch.qml", properties: { type: type, multiset: true }, clearButton: false }
    }
    if (type === changeLogAction && inDialog)
        return { source: "MultiComboBoxSearch.qml", properties: { type: type }, clearButton: false, single: true }
    if (type === orderHistoryAction || listTypes.indexOf(type) >= 0)
        return { source: "ComboBoxSearch.qml", properties: { type: type }, clearButton: false }
    switch (type) {
    case percent:
        return { source: "DoubleSearch.qml", properties: inDialog ? { precision: precision, scale: precision }
                                                                  : { precision: 2, scale: 2 }, clearButton: true }
    case double:
        return { source: "DoubleSearch.qml", properties: { scale: precision }, clearButton: true }
    case money:
        return { source: "MoneySearch.qml", properties: { decimals: inDialog ? precision : 2 }, clearButton: true }
    case phoneNumber:
        return { source: "PhoneNumberSearch.qml", properties: {}, clearButton: true }
    case phoneNumberWithExtension:
        return { source: "PhoneNumberSearch.qml", properties: { extentionEnabled: true }, clearButton: true }
    case date:
        return { source: "DateSearch.qml", properties: {}, clearButton: false }
    case dateTime:
        return { source: "DateSearch.qml", properties: { type: "datetime" }, clearButton: false }
    default:
        return { source: "TextFieldSearch.qml", properties: {}, clearButton: true, idValidator: idColumn }
    }
}
