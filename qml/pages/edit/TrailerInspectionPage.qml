import tms.enums 1.0

// One completed inspection of a trailer: the truck's inspection page with the
// reefer unit's service hours, shown for its PM service only, in place of the odometer.
TruckInspectionPage {
    id: root

    readingLabel: qsTr("Service Hours")
    readingToolTip: ""
    readingProperty: "serviceHours"
    readingVisible: editModel !== null && editModel.type === TrailerInspection.RUPMS
    typeToolTip: ""
    dateToolTip: qsTr("Date of the Trailer last completed Inspection")
}
