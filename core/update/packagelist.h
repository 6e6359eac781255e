#pragma once

#include "core/update/packageinfo.h"

#include <QList>
#include <QString>

// The installation's package list, "Packages.xml": the program it belongs to
// (target name, target version, compatibility level) and the installed packages
// with their versions. Changes stay in memory until save().
class PackageList
{
public:
    PackageList() = default;
    explicit PackageList(const QString &path);

    QString path() const { return m_path; }
    // Reads the file; a missing or malformed file leaves an empty list (false).
    bool load();
    // Writes the list to its file.
    bool save() const;

    QString targetName() const { return m_targetName; }
    void setTargetName(const QString &name);
    QString targetVersion() const { return m_targetVersion; }
    void setTargetVersion(const QString &version);
    int compatLevel() const { return m_compatLevel; }
    void setCompatLevel(int level);

    // Index of the named package, -1 when it is not listed.
    int findPackage(const QString &name) const;
    // The package at index; an empty record for a negative or too large index.
    PackageInfo package(int index) const;
    QList<PackageInfo> packages() const { return m_packages; }

    // Adds a package installed today.
    void installPackage(const QString &name, const QString &version, const QString &title,
                        const QString &description, const QStringList &dependencies, quint64 uncompressedSize);
    // Changes a listed package's version and its last update date.
    void updatePackage(const QString &name, const QString &version, const QDate &date);

private:
    QString m_path;
    QString m_targetName;
    QString m_targetVersion;
    int m_compatLevel = 0;
    QList<PackageInfo> m_packages;
};
