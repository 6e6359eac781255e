#pragma once

#include "gui/tools/scanner/scanbackend.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// One scanner known to the scan worker: the library's id of it, and once it has
// been opened, its handle and the paper sources it offers.
class WiaDeviceInfo
{
public:
    QString deviceId;
    std::unique_ptr<ScanHandle> handle; // none until the device is first opened
    // "Flatbed", "Feeder", "Feeder front", "Feeder back", in the device's order.
    QStringList sources;
    // The device's own text of each source; empty when it has no "source" option.
    QHash<QString, QString> sourceValues;
    // The device's source that scans both sides, if it has one.
    QString duplexValue;
};
