.pragma library

// The fixed value lists of the column search widgets, keyed by the column's
// display type (SqlTableColumn::Type). Each entry is [shown text, value]; the
// single-choice lists get their blank "no condition" entry from the widget.

const comboLists = {
    // ClaimStatus
    13: [
        ["Open", "0"],
        ["Close", "1"],
        ["Pending", "2"]
    ],
    // ClaimType
    14: [
        ["None", "0"],
        ["Cargo Claim", "1"],
        ["Property Damage / Liability", "2"],
        ["Physical Damage", "3"],
        ["Occupational", "4"]
    ],
    // ClaimFileType
    15: [
        ["NONE", "0"],
        ["RC", "1"],
        ["BOL", "2"],
        ["Claim Report", "3"],
        ["Release Letter", "4"],
        ["Invoice", "5"],
        ["Other", "6"]
    ],
    // VendorType
    85: [
        ["Driver", "1"],
        ["Staff", "2"]
    ],
    // DriverType
    6: [
        ["Company Driver", "1"],
        ["Owner-Operator", "2"],
        ["Lease-Purchase", "3"]
    ],
    // Gender
    3: [
        ["Male", "1"],
        ["Female", "2"]
    ],
    // OrderBillingMethod
    9: [
        ["Prepaid", "1"],
        ["Collect", "2"],
        ["COD", "3"]
    ],
    // OrderBillingType
    42: [
        ["Factoring", "1"],
        ["Direct", "2"]
    ],
    // OrderStatus
    10: [
        ["Unassigned", "0"],
        ["Assigned", "1"],
        ["In Progress", "2"],
        ["Delivered", "3"],
        ["Invoiced", "4"],
        ["Completed", "5"],
        ["Void", "6"],
        ["Quote", "7"],
        ["TONU", "8"]
    ],
    // OrderHistoryAction
    12: [
        ["Preassign", "1"],
        ["Info Sent", "2"],
        ["Order Pickup", "3"],
        ["Order Delivery", "4"],
        ["Depart Stop", "5"],
        ["Split Drop", "6"],
        ["Trailer Drop", "7"],
        ["Order Roll Back", "8"],
        ["Empty Move", "9"],
        ["Order Clear", "10"],
        ["Order Void", "11"],
        ["Order Hold", "12"],
        ["Extra Pay", "13"],
        ["Accessorial", "14"],
        ["TONU", "15"],
        ["Express Code", "16"],
        ["Invoice", "17"],
        ["Billing", "18"],
        ["Order Completed", "19"],
        ["Settlement Paid", "20"],
        ["QuickBooks", "21"],
        ["Order Invoiced", "22"],
        ["Trailer Pickup", "23"],
        ["Movement Edit", "24"],
        ["Split Pickup", "25"],
        ["Power Only", "26"],
        ["Order Group", "27"],
        ["Order Rate", "28"],
        ["Gross Pay", "29"],
        ["Unassign", "30"],
        ["Document Upload", "31"],
        ["Photo Upload", "32"],
        ["Check-In/Check-Out Time Edit", "33"],
        ["Check-In/Check-Out", "34"]
    ],
    // OrderTarp
    43: [
        ["No Tarp", "1"],
        ["4 ft Tarp", "4"],
        ["6 ft Tarp", "6"],
        ["8 ft Tarp", "8"]
    ],
    // UserType
    7: [
        ["Custom User", "0"],
        ["Coordinator", "1"],
        ["Safety", "2"],
        ["Accounting", "3"],
        ["Administrator", "4"],
        ["Trial", "5"],
        ["Shop User", "6"],
        ["Manager", "7"],
        ["Data Entry", "8"]
    ],
    // YesNo
    2: [
        ["Yes", "1"],
        ["No", "0"]
    ],
    // TruckFuelType
    23: [
        ["Diesel", "diesel"],
        ["Gasoline", "gasoline"],
        ["Propane", "propane"],
        ["LNG", "lng"],
        ["CNG", "cng"],
        ["Ethanol", "ethanol"],
        ["Methanol", "methanol"],
        ["E-85", "e85"],
        ["M-85", "m85"],
        ["A55", "a55"],
        ["Biodiesel", "biodiesel"],
        ["Gasohol", "gasohol"],
        ["Other", "other"]
    ],
    // TruckInspectionType
    45: [
        ["Annual Inspection", "1"],
        ["Planned Maintenance Inspection", "2"],
        ["Quarterly Inspection", "3"],
        ["Tread Wear Inspection", "4"],
        ["On the Road Inspection", "5"]
    ],
    // TrailerInspectionType
    46: [
        ["Annual Inspection", "1"],
        ["Planned Maintenance Inspection", "2"],
        ["Quarterly Inspection", "3"],
        ["Reefer Unit PM Service", "4"],
        ["On the Road Inspection", "5"]
    ],
    // CustomerRating
    25: [
        ["A (Excelent)", "A"],
        ["B (Above Average)", "B"],
        ["C (Average)", "C"],
        ["D (Below Average)", "D"],
        ["N (No RTS Credit Established)", "N"],
        ["F (Poor)", "F"],
        ["I (Ineligible)", "I"]
    ],
    // CarrierSafetyRating
    28: [
        ["Satisfactory", "1"],
        ["Conditional", "2"],
        ["Unsatisfactory", "3"]
    ],
    // AccidentStatus
    29: [
        ["Open", "0"],
        ["Pending", "1"],
        ["Close", "2"]
    ],
    // TicketStatus
    26: [
        ["Open", "0"],
        ["Pending", "1"],
        ["Close", "2"]
    ],
    // TicketCourtResultType
    44: [
        ["Not Guilty / Dismissed", "1"],
        ["Convicted of a Different Charge", "2"],
        ["Convicted of a Original Charge", "3"]
    ],
    // CarrierInsuranceType
    47: [
        ["Cargo Insurance", "1"],
        ["Liability Insurance", "2"],
        ["Company Workers Insurance", "3"]
    ],
    // TruckStatus
    48: [
        ["Available", "1"],
        ["In Progress", "2"]
    ],
    // TrailerType
    49: [
        ["Auto Carrier", "AC"],
        ["B-Train", "BT"],
        ["Conestoga", "CN"],
        ["Container", "C"],
        ["Container Insulated", "CI"],
        ["Container Refrigerated", "CR"],
        ["Conveyor", "CV"],
        ["Double Drop", "DD"],
        ["Drop Deck Landoll", "LA"],
        ["Dump Trailer", "DT"],
        ["Flatbed", "F"],
        ["Flatbed Air-Ride", "FA"],
        ["Flatbed Conestoga", "FN"],
        ["Flatbed Double", "F2"],
        ["Flatbed HazMat", "FZ"],
        ["Flatbed Hotshot", "FH"],
        ["Flatbed Maxi", "MX"],
        ["Flatbed or Step Deck", "FD"],
        ["Flatbed Overdimension", "FO"],
        ["Flatbed w/Chains", "FC"],
        ["Flatbed w/Sides", "FS"],
        ["Flatbed w/Tarps", "FT"],
        ["Flatbed w/Team", "FM"],
        ["Flatbed/Van/Reefer", "FR"],
        ["Hopper Bottom", "HB"],
        ["Insulated Van or Reefer", "IR"],
        ["Lowboy", "LB"],
        ["Lowboy or Rem Gooseneck(RGN)", "LR"],
        ["Lowboy Overdimension", "LO"],
        ["Moving Van", "MV"],
        ["Pneumatic", "NU"],
        ["Power Only", "PO"],
        ["Reefer", "R"],
        ["Reefer Air-Ride", "RA"],
        ["Reefer Double", "R2"],
        ["Reefer HazMat", "RZ"],
        ["Reefer Intermodal", "RN"],
        ["Reefer Logistics", "RL"],
        ["Reefer or Vented Van", "RV"],
        ["Reefer Pallet Exchange", "RP"],
        ["Reefer w/Team", "RM"],
        ["Removable Gooseneck", "RG"],
        ["Step Deck", "SD"],
        ["Step Deck Beavertail", "SDB"],
        ["Step Deck or Rem Gooseneck(RGN)", "SR"],
        ["Stepdeck Conestoga", "SN"],
        ["Straight Box Truck", "SB"],
        ["Stretch Trailer", "ST"],
        ["Tanker Aluminum", "TA"],
        ["Tanker Intermodal", "TN"],
        ["Tanker Steel", "TS"],
        ["Truck and Trailer", "TT"],
        ["Dry Van", "DV"],
        ["Van Air-Ride", "VA"],
        ["Van Blanket Wrap", "VW"],
        ["Van Conestoga", "VS"],
        ["Van Double", "V2"],
        ["Van HazMat", "VZ"],
        ["Van Hotshot", "VH"],
        ["Van Insulated", "VI"],
        ["Van Intermodal", "VN"],
        ["Van Lift-Gate", "VG"],
        ["Van Logistics", "VL"],
        ["Van Open-Top", "OT"],
        ["Van or Flatbed", "VF"],
        ["Van or Flatbed w/Tarps", "VT"],
        ["Van or Reefer", "VR"],
        ["Van Pallet Exchange", "VP"],
        ["Van Roller Bed", "VB"],
        ["Van Triple", "V3"],
        ["Van Vented", "VV"],
        ["Van w/Curtains", "VC"],
        ["Van w/Team", "VM"]
    ],
    // MaintenanceChargeType
    30: [
        ["Deduction", "1"],
        ["Reimbursement", "2"]
    ],
    // DriverRecurringChargeType
    31: [
        ["Deduction", "1"],
        ["Reimbursement", "2"],
        ["Earnings", "3"]
    ],
    // DriverRecurringChargeSubtype
    32: [
        ["Equipment Leasing (per miles)", "1"],
        ["Escrow/Security Deposit", "2"],
        ["Equipment Leasing (per odometer)", "3"],
        ["Reefer Deduction", "4"],
        ["Advance", "5"]
    ],
    // DriverRecurringChargeRecurring
    33: [
        ["Weekly", "1"],
        ["Biweekly", "2"],
        ["Monthly", "3"],
        ["One Time", "4"]
    ],
    // DriverRecurringChargeDay
    34: [
        ["None", "0"],
        ["Monday", "1"],
        ["Tuesday", "2"],
        ["Wednesday", "3"],
        ["Thursday", "4"],
        ["Friday", "5"],
        ["Saturday", "6"],
        ["Sunday", "7"]
    ],
    // TaxForm
    57: [
        ["None", "0"],
        ["1099", "1"],
        ["W2", "2"]
    ],
    // PayMethod
    63: [
        ["Total Miles", "1"],
        ["Loaded Miles", "4"],
        ["Percent", "2"],
        ["Flat Salary", "3"],
        ["Guaranteed Miles", "6"]
    ],
    // OrderFileType
    41: [
        ["NONE", "None"],
        ["POD", "POD"],
        ["RC", "RC"],
        ["BOL", "BOL"],
        ["Invoice", "Invoice"],
        ["Receipt", "Receipt"],
        ["ScaleTicket", "ScaleTicket"],
        ["LumperTicket", "LumperTicket"]
    ],
    // VehicleInspectionType
    50: [
        ["Outbound", "1"],
        ["Inbound", "2"]
    ],
    // InspectionStatus
    51: [
        ["Open", "0"],
        ["Pending", "1"],
        ["Close", "2"]
    ],
    // InspectionLevel
    52: [
        ["Full", "1"],
        ["Walkaround", "2"],
        ["Driver only", "3"],
        ["Special Inspection", "4"],
        ["Vehicle only", "5"],
        ["Enhanced Inspection", "6"]
    ],
    // InspectionCourtResult
    53: [
        ["Not Guilty / Dismissed", "1"],
        ["Convicted of a Different Charge", "2"],
        ["Convicted of a Original Charge", "3"]
    ],
    // InspectionViolationUnit
    54: [
        ["Truck", "1"],
        ["Trailer", "2"],
        ["Driver", "'D'"]
    ],
    // CustomerPaymentTerms
    55: [
        ["Net 15", "1"],
        ["Net 30", "2"],
        ["Net 60", "3"]
    ],
    // FuelCardsProvider
    58: [
        ["Comdata", "1"],
        ["Compass", "2"],
        ["EFS (SOAP)", "3"],
        ["EFS (IMAP)", "4"],
        ["Fleet One", "5"],
        ["TCS", "6"],
        ["QuikQ", "7"],
        ["LOVEs", "8"],
        ["Pilot Flying J", "9"],
        ["Motive", "10"],
        ["Relay", "11"]
    ],
    // FuelCardsPageProvider
    59: [
        ["Comdata", "1"],
        ["Compass", "2"],
        ["EFS", "3"],
        ["Fleet One", "5"],
        ["TCS", "6"],
        ["QuikQ", "7"],
        ["LOVEs", "8"],
        ["Pilot Flying J", "9"],
        ["Motive", "10"],
        ["Relay", "11"]
    ],
    // OrderTemperatureRange
    60: [
        ["Cycle T", "1"],
        ["Continuous T", "2"]
    ],
    // EldProvider
    66: [
        ["ELD", "1"],
        ["Motive", "2"],
        ["Samsara", "3"],
        ["TrackEnsure", "4"],
        ["Alfa ELD", "5"],
        ["Swift ELD", "6"]
    ],
    // QbType
    83: [
        ["Desktop", "0"],
        ["Online", "1"]
    ],
    // BusinessType
    65: [
        ["None", "0"],
        ["LLC", "1"],
        ["C Corp", "2"],
        ["S Corp", "3"],
        ["Sole Proprietorship", "4"],
        ["Partnership", "5"]
    ],
    // FactoringProvider
    68: [
        ["Customer Email", "1"],
        ["Factoring Email", "2"],
        ["Compass", "3"],
        ["RTS Financial", "4"],
        ["Engage Financial", "5"],
        ["OTR Capital", "6"],
        ["TBS Factoring", "7"],
        ["WinFactor", "8"],
        ["TAFS", "10"],
        ["Triumph", "11"],
        ["Saint John Capital", "12"],
        ["Apex Capital", "13"],
        ["Wex Capital", "14"],
        ["Love's Financial LLC", "15"],
        ["Porter Freight Funding", "16"]
    ],
    // TollProvider
    67: [
        ["E-ZPass", "1"],
        ["I-PASS", "2"],
        ["Bestpass", "3"],
        ["Ktag", "4"],
        ["Expresstoll", "5"],
        ["PrePass", "6"]
    ],
    // ApiKeyType
    69: [
        ["Read", "1"],
        ["Write", "2"]
    ],
    // ApiServiceType
    70: [
        ["ApiV1", "1"],
        ["IFTTT", "2"]
    ],
    // SmtpType
    71: [
        ["General", "0"],
        ["User", "1"],
        ["Settlements", "2"],
        ["Invoicing", "3"]
    ],
    // FuelCardTransactionType
    72: [
        ["Non Fuel", "0"],
        ["Fuel", "1"],
        ["Reefer", "2"],
        ["Cash Advance", "3"]
    ],
    // EdiUpdateInterval
    76: [
        ["None", "0"],
        ["15 minutes", "15"],
        ["30 minutes", "30"],
        ["1 hour", "60"],
        ["2 hours", "120"],
        ["3 hours", "180"],
        ["4 hours", "240"],
        ["24 hours", "1440"]
    ],
    // OrderAccessorialType
    11: [
        ["Other", "0"],
        ["Detention", "1"],
        ["Lumper", "2"],
        ["Re-Delivery", "3"],
        ["TONU", "4"],
        ["Additional Stops", "5"],
        ["Advance Notice", "6"],
        ["After Hours Delivery", "7"],
        ["Blind Shipment", "8"],
        ["Reconsignment", "9"],
        ["Driver Load/Unload", "10"],
        ["Fuel Surcharge", "11"],
        ["Layover", "12"],
        ["Liftgate", "13"],
        ["Pallet Jack", "14"],
        ["Tarps", "15"],
        ["Hazmat", "16"],
        ["Limited Access", "17"],
        ["BOL Correction", "18"],
        ["Reclass/Reweigh", "19"],
        ["Tolls", "20"],
        ["Sort/Segregate", "21"],
        ["Oversize/Overweight", "22"],
        ["Overlength", "23"],
        ["Special Equipment", "24"],
        ["Storage", "25"],
        ["Inside Delivery", "26"],
        ["Residential", "27"],
        ["Metro Pickup/Delivery", "28"],
        ["Diversion Miles", "29"],
        ["Deadhead", "30"]
    ],
    // OrderBidStatus
    78: [
        ["Unapproved", "0"],
        ["Approved", "1"],
        ["Rejected", "2"]
    ],
    // OrderStopType
    79: [
        ["Pickup", "0"],
        ["Delivery", "1"],
        ["Split Drop", "2"],
        ["Split Pickup", "3"],
        ["LTL Pickup", "4"],
        ["LTL Delivery", "5"],
        ["Stop", "7"],
        ["Order Pickup", "8"],
        ["Order Delivery", "9"],
        ["Empty Move", "10"]
    ],
    // OrderStopStatus
    80: [
        ["In Progress", "0"],
        ["Dispatched", "1"],
        ["Available", "2"],
        ["Checked In", "3"]
    ],
    // ServiceType
    82: [
        ["Maps", "2"],
        ["Messages", "3"],
        ["Fourkites", "7"]
    ],
    // TimeZone
    86: [
        ["AT", "4"],
        ["ET", "5"],
        ["CT", "6"],
        ["MT", "7"],
        ["PT", "8"],
        ["AK", "9"],
        ["HST", "10"],
        ["SST", "11"],
        ["MHT", "13"],
        ["ChST", "14"],
        ["PWT", "15"]
    ],
    // TrailerDeductionType
    38: [
        ["Deduction", "1"],
        ["Reimbursement", "2"],
        ["Earnings", "3"]
    ],
    // TruckDeductionType
    35: [
        ["Deduction", "1"],
        ["Reimbursement", "2"],
        ["Earnings", "3"]
    ],
    // LoadBoardProvider
    87: [
        ["Coyote", "1"],
        ["C.H. Robinson", "2"],
        ["Uber Freight", "3"],
        ["DAT", "4"]
    ],
    // ScheduledJobStatus
    89: [
        ["Scheduled", "1"],
        ["Successful", "2"],
        ["Error", "3"],
        ["Canceled", "4"]
    ],
    // ExpressCodeType
    91: [
        ["EFS Express Codes", "1"],
        ["Relay Lumper Codes", "2"]
    ],
    // SettlementsPayee
    92: [
        ["Driver", "0"],
        ["Owner", "1"],
        ["Carrier", "2"],
        ["Staff", "3"]
    ],
    // AccountClass
    93: [
        ["Asset", "0"],
        ["Equity", "1"],
        ["Expense", "2"],
        ["Liability", "3"],
        ["Revenue", "4"]
    ]
}

const multiLists = {
    // ChangeLogAction
    17: [
        ["INSERT", "I"],
        ["UPDATE", "U"],
        ["DELETE", "D"]
    ],
    // OrderFileType
    41: [
        ["NONE", "None"],
        ["POD", "POD"],
        ["RC", "RC"],
        ["BOL", "BOL"],
        ["Invoice", "Invoice"],
        ["Receipt", "Receipt"],
        ["ScaleTicket", "ScaleTicket"],
        ["LumperTicket", "LumperTicket"]
    ],
    // OrderHistoryAction
    12: [
        ["Preassign", "1"],
        ["Check-In/Check-Out", "34"]
    ]
}

// The entries of a single-choice list, or null when the type has none.
function comboList(type) {
    const list = comboLists[type]
    return list === undefined ? null : list
}

// The entries of a multi-select list, or null when the type has none.
function multiList(type) {
    const list = multiLists[type]
    return list === undefined ? null : list
}
