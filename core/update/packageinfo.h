#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// One installed package as "Packages.xml" records it.
struct PackageInfo
{
    QString name;
    QString title;
    QString description;
    QString version;
    QDate lastUpdateDate;
    QDate installDate;
    QStringList dependencies;
    quint64 uncompressedSize = 0;
};
