#pragma once

#include "core/update/updateinfo.h"
#include "core/update/updatetask.h"

#include <QList>

class PackageList;

// Looks for updates of the installed packages in an update repository. The
// repository's "Updates.xml" is trusted only when "Updates.xml.sig" verifies
// under the public key; an unsigned or altered list ends the search with an error.
// With no repository configured the search ends at once with nothing found.
class UpdateFinder : public UpdateTask
{
    Q_OBJECT

public:
    enum UpdateType { PackageUpdate = 1, CompatUpdate = 2, NewPackage = 4 };

    UpdateFinder(const PackageList *packages, const QUrl &repository, const QByteArray &publicKey,
                 QNetworkAccessManager *network, QObject *parent = nullptr);

    void setUpdateType(int types) { m_updateTypes = types; }
    QUrl repository() const { return m_repository; }

    // Starts the search; progress, error and finished follow from the event loop.
    void run();
    // What the last successful search found.
    QList<UpdateInfo> updates() const { return m_updates; }

private:
    void verifyAndRead(const QByteArray &metadata, const QByteArray &signature);

    const PackageList *m_packages;
    QUrl m_repository;
    QByteArray m_publicKey;
    int m_updateTypes = PackageUpdate | NewPackage;
    QList<UpdateInfo> m_updates;
};
