#pragma once

#include <QObject>

// Facts about the machine that pages ask for.
class SystemInfo : public QObject
{
    Q_OBJECT
    // Whether this build can scan from an office scanner (the Scan Documents entry).
    Q_PROPERTY(bool scannerAvailable READ scannerAvailable CONSTANT)
public:
    explicit SystemInfo(QObject *parent = nullptr);

    Q_INVOKABLE QString currentCpuArchitecture() const;
    bool scannerAvailable() const;
};
