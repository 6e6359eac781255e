import QtQuick

// One order group: a name and a colour, edited as a driver group is.
DriverGroupsPage {
    analyticsName: "Order Group"
}
