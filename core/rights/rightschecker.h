#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// What the signed-in user may do. The server hands the user's type and a hex mask of
// rights with every access token; pages ask through the "Rights" singleton, program
// code through instance(). Holds the fixed catalogue of every right the client knows
// and the group tree in which the user editor lays it out.
class RightsChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint userId READ userId CONSTANT)
    Q_PROPERTY(int userType READ userType CONSTANT)

public:
    enum Right {
        Empty = 0,
        DriverView = 1,
        DriverAdd = 2,
        DriverEdit = 3,
        DriverDelete = 4,
        TruckView = 5,
        TruckAdd = 6,
        TruckEdit = 7,
        TruckDelete = 8,
        TrailerView = 9,
        TrailerAdd = 10,
        TrailerEdit = 11,
        TrailerDelete = 12,
        UserView = 17,
        UserAdd = 18,
        UserEdit = 19,
        UserDelete = 20,
        CustomerView = 21,
        CustomerAdd = 22,
        CustomerEdit = 23,
        CustomerDelete = 24,
        LocationView = 25,
        LocationAdd = 26,
        LocationEdit = 27,
        LocationDelete = 28,
        OrderView = 29,
        OrderAdd = 30,
        OrderEdit = 31,
        OrderDelete = 32,
        OrderInvoice = 34,
        OrderComplete = 35,
        OrderSendSMS = 36,
        OrderClear = 37,
        OrderVoid = 38,
        CompanyView = 39,
        CompanyAdd = 40,
        CompanyEdit = 41,
        CompanyDelete = 42,
        ClaimView = 43,
        ClaimAdd = 44,
        ClaimEdit = 45,
        ClaimDelete = 46,
        SmsHistoryView = 47,
        SmsHistoryEdit = 48,
        SmsHistoryUpdateStatus = 49,
        SmsHistoryDelete = 50,
        DistanceCalculator = 51,
        SendSMS = 52,
        OrderPlanningView = 53,
        OrderConnect = 54,
        OrderDispatch = 55,
        Invoicing = 56,
        DriversBasicReport = 57,
        DispatchReport = 58,
        TrucksBasicReport = 60,
        ChangesLogView = 61,
        QuickBooks = 63,
        DEPR_PaymentReport = 64,
        SendEmail = 65,
        OrderSendEmail = 66,
        FuelCardTransactionsView = 80,
        FuelCardTransactionsAdd = 81,
        FuelCardTransactionsEdit = 82,
        FuelCardTransactionsDelete = 83,
        FuelCardTransactionsImport = 84,
        ExpressCodesView = 85,
        ExpressCodesAdd = 86,
        ExpressCodesEdit = 87,
        ExpressCodesDelete = 88,
        ExpressCodesImport = 89,
        OrderGroupAdd = 90,
        OrderGroupEdit = 91,
        OrderGroupDelete = 92,
        OrderGroupView = 93,
        ReleasedTrailersReport = 94,
        OrderImport = 96,
        CustomerGroupAdd = 97,
        CustomerGroupEdit = 98,
        CustomerGroupDelete = 99,
        CustomerGroupView = 100,
        CarrierView = 101,
        CarrierAdd = 102,
        CarrierEdit = 103,
        CarrierDelete = 104,
        CarrierImport = 105,
        DriverGroupView = 106,
        DriverGroupAdd = 107,
        DriverGroupEdit = 108,
        DriverGroupDelete = 109,
        ELD = 110,
        Settlements = 111,
        AccountAdd = 112,
        AccountEdit = 113,
        AccountDelete = 114,
        AccountView = 115,
        OrderFileApprove = 120,
        MaintenanceAdd = 122,
        MaintenanceEdit = 123,
        MaintenanceDelete = 124,
        MaintenanceView = 125,
        SettlementView = 126,
        SettlementEdit = 127,
        SettlementDelete = 128,
        TollAdd = 129,
        TollEdit = 130,
        TollDelete = 131,
        TollView = 132,
        IFTAReport = 133,
        PartAdd = 134,
        PartEdit = 135,
        PartDelete = 136,
        PartView = 137,
        StockOrderAdd = 138,
        StockOrderEdit = 139,
        StockOrderDelete = 140,
        StockOrderView = 141,
        WorkOrderAdd = 142,
        WorkOrderEdit = 143,
        WorkOrderDelete = 144,
        WorkOrderView = 145,
        ServicesAdd = 146,
        ServicesEdit = 147,
        ServicesDelete = 148,
        ServicesView = 149,
        WorkOrderApprove = 150,
        WarehousesAdd = 151,
        WarehousesEdit = 152,
        WarehousesDelete = 153,
        WarehousesView = 154,
        TransitionOrderAdd = 155,
        TransitionOrderEdit = 156,
        TransitionOrderDelete = 157,
        TransitionOrderView = 158,
        TicketsAdd = 159,
        TicketsEdit = 160,
        TicketsDelete = 161,
        TicketsView = 162,
        AccidentsAdd = 163,
        AccidentsEdit = 164,
        AccidentsDelete = 165,
        AccidentsView = 166,
        InspectionsAdd = 167,
        InspectionsEdit = 168,
        InspectionsDelete = 169,
        InspectionsView = 170,
        OrderRollBack = 171,
        VehicleInspectionAdd = 172,
        VehicleInspectionEdit = 173,
        VehicleInspectionDelete = 174,
        VehicleInspectionView = 175,
        SendEmailToAll = 176,
        DriverRecurringChargeForAll = 177,
        OrderEditMovements = 178,
        DropTrailerReport = 179,
        GeneralTableTotal = 180,
        ExpressCodesVoid = 181,
        TrailerEditLocation = 182,
        ScanDocuments = 183,
        TruckEditLocation = 184,
        WireCodesAdd = 185,
        WireCodesEdit = 186,
        WireCodesDelete = 187,
        WireCodesView = 188,
        TollsReport = 189,
        CustomerEditCreditLimit = 190,
        DriverFinancialDataView = 191,
        DriverFinancialDataEdit = 192,
        ChargesReport = 193,
        OrderEditDistance = 194,
        ChargesCodesAdd = 195,
        ChargesCodesEdit = 196,
        ChargesCodesDelete = 197,
        ChargesCodesView = 198,
        LocationEditDropAndHook = 199,
        OrderEditFinalData = 200,
        MultiPointInspectionAdd = 201,
        MultiPointInspectionEdit = 202,
        MultiPointInspectionDelete = 203,
        MultiPointInspectionView = 204,
        MovemenstHistoryReport = 205,
        RecurringChargesAdd = 206,
        RecurringChargesEdit = 207,
        RecurringChargesDelete = 208,
        RecurringChargesView = 209,
        OrderRollBackInvoiced = 210,
        OrderExtraPay = 211,
        OrderClearInvCompl = 212,
        DriverChargesView = 213,
        MileageReport = 214,
        OrderEditGrossPay = 215,
        CustomerBlacklist = 216,
        CompanyFilesView = 217,
        CompanyFilesEdit = 218,
        TruckChargesEdit = 220,
        TruckChargesDelete = 221,
        TruckChargesView = 222,
        TrailerChargesEdit = 224,
        TrailerChargesDelete = 225,
        TrailerChargesView = 226,
        OrderPlanningEditNotes = 227,
        FuelCardsView = 228,
        FuelCardsAdd = 229,
        FuelCardsEdit = 230,
        FuelCardsDelete = 231,
        TendersView = 232,
        TendersAcceptReject = 233,
        VendorView = 234,
        VendorAdd = 235,
        VendorEdit = 236,
        VendorDelete = 237,
        VendorFilesView = 238,
        VendorFilesEdit = 239,
        VendorImport = 240,
        DriverImport = 241,
        CustomerImport = 242,
        LocationImport = 243,
        TollImport = 244,
        TrailerImport = 245,
        TruckImport = 246,
        DriverChargesEdit = 247,
        DriverChargesDelete = 248,
        RecurringChargesList = 249,
        LoadBoardsView = 250,
        LoadBoardsBook = 251,
        LoadBoardsPost = 252,
        SystemUserEdit = 253,
        UserChargesView = 254,
        UserChargesAdd = 255,
        UserChargesEdit = 256,
        UserChargesDelete = 257,
        SmartReport = 258,
        TranspondersAdd = 259,
        TranspondersEdit = 260,
        TranspondersDelete = 261,
        TranspondersView = 262,
        TruckGroupView = 264,
        TruckGroupAdd = 265,
        TruckGroupEdit = 266,
        TruckGroupDelete = 267,
    };
    Q_ENUM(Right)

    // The user type that holds every right.
    static constexpr int AdministratorType = 4;

    struct RightDefinition
    {
        RightDefinition() = default;
        RightDefinition(int right, const QString &key, const QString &title, int group);

        int right = Empty;
        QString key;
        QString title;
        int group = 0;
    };

    // One node of the group tree; the root has id 0 and is not a group itself.
    class GroupNode : public QObject
    {
    public:
        explicit GroupNode(int id, QObject *parent = nullptr);

        int id = 0;
        QList<GroupNode *> children;
    };

    explicit RightsChecker(QObject *parent = nullptr);

    static RightsChecker &instance();

    Q_INVOKABLE RightsChecker::Right string2right(const QString &str) const;
    Q_INVOKABLE bool hasRight(RightsChecker::Right right) const;
    Q_INVOKABLE bool hasRight(const QString &right) const;

    uint userId() const { return m_userId; }
    // Whether a sign-in has set the user id: before one, userId() is 0 as well.
    bool hasUserId() const { return m_hasUserId; }
    int userType() const { return m_userType; }

    void setUserId(uint userId);
    void setUserType(int userType);
    void setUserRights(const QString &hexRights);

    static QString hexToBits(const QString &hex);
    static QString rightsToHex(const QList<int> &rights);
    static bool hasRightInHex(const QString &hexRights, const RightDefinition &definition);

    GroupNode *rightsTree() const { return m_root; }
    QMap<int, QString> groupTitles() const { return m_groupTitles; }
    QList<RightDefinition> groupRights(int group) const;
    const QList<RightDefinition> &catalogue() const { return m_catalogue; }

private:
    static bool bitSet(const QString &bits, int right);
    void buildTree();

    GroupNode *m_root = nullptr;
    uint m_userId = 0;
    bool m_hasUserId = false;
    int m_userType = 0;
    QString m_bits;
    QList<RightDefinition> m_catalogue;
    QMap<int, QString> m_groupTitles;
};
