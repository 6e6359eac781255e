#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// One package update offered by an update repository's signed "Updates.xml".
struct UpdateInfo
{
    QString name;
    QString title;
    QString description;
    QString version;
    QDate releaseDate;
    QString fileName;   // the package archive, relative to the repository
    qint64 size = 0;    // bytes of the archive
    QByteArray sha256;  // digest of the archive (raw bytes)
};

// Error codes the update tasks report with their text.
namespace UpdateError {
enum Code {
    None = 0,
    Network = 1,        // the repository or a package could not be read
    BadSignature = 2,   // "Updates.xml" is unsigned or its signature does not verify
    BadMetadata = 3,    // "Updates.xml" is malformed or belongs to another program
    BadPackage = 4,     // a package does not match the signed list, or is not a safe archive
    InstallFailed = 5,  // files could not be written into the installation folder
};
}
