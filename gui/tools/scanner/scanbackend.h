#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// What a scanner library answers; the values follow SANE's status codes.
enum class ScanStatus {
    Good,
    Unsupported,
    Cancelled,
    DeviceBusy,
    Invalid,
    Eof,
    Jammed,
    NoDocs,
    CoverOpen,
    IoError,
    NoMemory,
    AccessDenied,
};

// One scanner as the library lists it.
struct ScanDeviceEntry
{
    QString name;   // the library's id of the device, such as "test:0"
    QString vendor;
    QString model;
};

// The layout of the frame that start() began.
struct ScanFrame
{
    enum Format { Gray, Rgb, Other };
    Format format = Gray;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = 0; // -1 when the device does not know the height in advance
    int depth = 8; // bits per sample: 1, 8 or 16
};

// One opened device; closing it is destroying it. Everything but cancel() is
// called on the thread that opened it.
class ScanHandle
{
public:
    virtual ~ScanHandle() = default;

    virtual bool hasOption(const QByteArray &name) const = 0;
    // The texts a string option may take; empty when it lists none.
    virtual QStringList optionChoices(const QByteArray &name) const = 0;
    // Sets an option: text for string options, a number (dpi, millimetres) or a
    // bool for the others. Invalid when the option is missing, inactive or refuses it.
    virtual ScanStatus setOption(const QByteArray &name, const QVariant &value) = 0;
    // Starts one page (one frame of it).
    virtual ScanStatus start() = 0;
    virtual ScanStatus parameters(ScanFrame *frame) = 0;
    // Up to maxLength bytes of the frame; Eof once it has all been read.
    virtual ScanStatus read(char *data, int maxLength, int *length) = 0;
    // Ends the page or batch; may be called from any thread while read() waits.
    virtual void cancel() = 0;
};

// A scanner library seen by the scan worker, used from the worker's thread only.
// SaneBackend is the real one; the tests bring a fake.
class ScanBackend
{
public:
    virtual ~ScanBackend() = default;

    virtual ScanStatus init() = 0;
    virtual void exit() = 0;
    // Devices attached to this computer (no network scanners).
    virtual QList<ScanDeviceEntry> localDevices() = 0;
    virtual std::unique_ptr<ScanHandle> open(const QString &name, ScanStatus *status) = 0;

    // The library this build scans with; one whose init() fails when none was built
    // in (SystemInfo::scannerAvailable tells the pages which).
    static std::unique_ptr<ScanBackend> createDefault();
    // Makes createDefault() hand out the factory's libraries instead, for pages
    // that make their own model (page tests); an empty factory restores the build's.
    using Factory = std::function<std::unique_ptr<ScanBackend>()>;
    static void setDefaultFactory(Factory factory);
};
