#pragma once

#include "gui/tools/scanner/scanbackend.h"

// Scanning through the SANE library: the devices of this computer, their options
// by name, and pages read into memory.
class SaneBackend : public ScanBackend
{
public:
    SaneBackend() = default;
    ~SaneBackend() override;

    ScanStatus init() override;
    void exit() override;
    QList<ScanDeviceEntry> localDevices() override;
    std::unique_ptr<ScanHandle> open(const QString &name, ScanStatus *status) override;

private:
    bool m_initialised = false;
};
