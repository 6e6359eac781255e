#pragma once

#include "gui/tools/scanner/scannerconfig.h"
#include "gui/tools/scanner/wiadeviceinfo.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <map>
#include <memory>

// The scan worker: lists the scanners of this computer, opens the chosen one,
// sets its scan settings and reads its pages into memory, each handed on as the
// bytes of a BMP file. It lives on a thread of its own; ScannerModel queues every
// call to it. A failure ends in error() and leaves the worker ready for the next call.
class WiaScan : public QObject
{
    Q_OBJECT
public:
    explicit WiaScan(std::unique_ptr<ScanBackend> backend = ScanBackend::createDefault(), QObject *parent = nullptr);
    ~WiaScan() override;

    Q_INVOKABLE void initWiaManager();
    Q_INVOKABLE void initScanner(const QString &devName);
    Q_INVOKABLE void startScanning(const QString &nameDev, const QString &source, const ScannerConfig &config);
    // These two may be read from any thread: the lists are guarded.
    Q_INVOKABLE QStringList getDevicesName() const;
    Q_INVOKABLE QStringList getDeviceSourceNames(const QString &nameDev) const;
    Q_INVOKABLE void releaseWia();

    // Thread-safe, for shutting down: a running scan stops at its next read without
    // a message, and no further page is started.
    void cancelScanning();

signals:
    void initFinished();
    void readyToScan();
    void started();
    void finished();
    void loaded(const QByteArray &img);
    void progress(uint procComplete);
    void error(const QString &error);
    void release();

private:
    enum class PageOutcome { Delivered, Failed, Cancelled };

    void collectSources(WiaDeviceInfo &device);
    bool applySettings(WiaDeviceInfo &device, const QString &source, const ScannerConfig &config);
    void transfer(WiaDeviceInfo &device, const QString &source);
    PageOutcome readPage(ScanHandle &handle);
    void reportStatus(ScanStatus status);
    void closeAll();

    std::unique_ptr<ScanBackend> m_backend;
    bool m_initialised = false;
    mutable QMutex m_lock; // guards m_devices against the readers on other threads
    std::map<QString, WiaDeviceInfo> m_devices; // by name, ordered by name
    std::atomic<bool> m_cancelled{false};
    std::atomic<ScanHandle *> m_scanning{nullptr};
};
