#pragma once

#include <QObject>

// Facts about the machine that pages ask for.
class SystemInfo : public QObject
{
    Q_OBJECT
public:
    explicit SystemInfo(QObject *parent = nullptr);

    Q_INVOKABLE QString currentCpuArchitecture() const;
};
