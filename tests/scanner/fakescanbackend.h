#pragma once

#include "gui/tools/scanner/scanbackend.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

// A scanner library in memory for the scan worker's tests: devices with the
// options and pages a test gives them, and a record of every option set.
struct FakePage
{
    ScanFrame frame;
    QByteArray bytes;                       // what read() hands out, in pieces
    ScanStatus startStatus = ScanStatus::Good;
    ScanStatus readStatus = ScanStatus::Eof; // what read() answers once the bytes are out
    bool stall = false;                     // read() gives no bytes, forever
    bool block = false;                     // read() waits until cancel()

    // A page of one grey (or colour) value all over; depth 8.
    static FakePage filled(int width, int lines, ScanFrame::Format format, uchar value);
};

struct FakeDevice
{
    ScanDeviceEntry entry;
    bool hasSourceOption = true;
    QStringList sources{QStringLiteral("Flatbed"), QStringLiteral("ADF")};
    QStringList modes{QStringLiteral("Gray"), QStringLiteral("Lineart"), QStringLiteral("Color")};
    bool hasDuplexOption = false;
    QSet<QByteArray> refused; // options that answer Invalid
    ScanStatus openStatus = ScanStatus::Good;
    QList<FakePage> pages;    // taken one per start(); NoDocs when none is left
};

Q_DECLARE_METATYPE(FakePage)
Q_DECLARE_METATYPE(FakeDevice)

class FakeScanState
{
public:
    ScanStatus initStatus = ScanStatus::Good;
    QList<FakeDevice> devices;

    // Filled from the worker's thread.
    QStringList settings() const;      // "name=value" in the order they were set
    QStringList opened() const;        // device ids in the order they were opened
    bool backendAlive() const;
    int openHandles() const;

    mutable QMutex lock;
    QWaitCondition wake;
    QStringList settingsLog;
    QStringList openedLog;
    bool alive = false;
    int handles = 0;
};

class FakeScanBackend : public ScanBackend
{
public:
    explicit FakeScanBackend(std::shared_ptr<FakeScanState> state);
    ~FakeScanBackend() override;

    ScanStatus init() override;
    void exit() override;
    QList<ScanDeviceEntry> localDevices() override;
    std::unique_ptr<ScanHandle> open(const QString &name, ScanStatus *status) override;

private:
    std::shared_ptr<FakeScanState> m_state;
};
