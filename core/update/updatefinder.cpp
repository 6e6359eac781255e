/*
 * Downloads an update list and its detached signature, verifies the one against the other, and
 * compares the listed versions with those in the local package list. run() chains two fetches: the
 * signature is requested in the callback of the list, and its own callback hands both to
 * verifyAndRead(). That method does all the judging and ends in succeed() or fail(). The result
 * list is cleared when a search starts and filled only after every entry has passed, so a failed
 * search leaves it empty.
 */
#include "core/update/updatefinder.h"

#include "core/update/packagearchive.h"
#include "core/update/packagelist.h"
#include "core/update/updatesignature.h"

#include <QTimer>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kMaxMetadataBytes = 1024 * 1024;

// Expects the reader on the entry's start element and leaves it on the matching end element, so
// the caller's loop continues with the next sibling. Each branch has to consume its child element
// for that to hold. Absent elements keep their defaults, for example size 0, which verifyAndRead()
// refuses.
UpdateInfo readUpdate(QXmlStreamReader &xml)
{
    UpdateInfo update;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"Name") {
            update.name = xml.readElementText();
        } else if (name == u"Title") {
            update.title = xml.readElementText();
        } else if (name == u"Description") {
            update.description = xml.readElementText();
        } else if (name == u"Version") {
            update.version = xml.readElementText();
        } else if (name == u"ReleaseDate") {
            update.releaseDate = QDate::fromString(xml.readElementText(), Qt::ISODate);
        } else if (name == u"UpdateFile") {
            // The attributes must be taken before readElementText(), which moves the reader on to
            // the end element. A missing or non-numeric Size becomes 0. The digest is hex text: 64
            // digits decode to the 32 bytes checked later.
            const QXmlStreamAttributes attributes = xml.attributes();
            update.size = attributes.value(QStringLiteral("Size")).toLongLong();
            update.sha256 = QByteArray::fromHex(attributes.value(QStringLiteral("Sha256")).toLatin1());
            update.fileName = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return update;
}

} // namespace

UpdateFinder::UpdateFinder(const PackageList *packages, const QUrl &repository, const QByteArray &publicKey,
                           QNetworkAccessManager *network, QObject *parent)
    : UpdateTask(network, parent)
    , m_packages(packages)
    , m_repository(repository)
    , m_publicKey(publicKey)
{
}

void UpdateFinder::run()
{
    m_updates.clear();
    emit progressValue(0);
    if (m_repository.isEmpty()) {
        // Nothing to ask: end on the next pass of the event loop, like every search.
        QTimer::singleShot(0, this, &UpdateFinder::succeed);
        return;
    }
    emit progressText(tr("Reading the update list..."));
    // Relative resolution replaces whatever follows the last slash: a base path "/repo/" gives
    // "/repo/Updates.xml", but "/repo" gives "/Updates.xml".
    const QUrl listUrl = m_repository.resolved(QUrl(QStringLiteral("Updates.xml")));
    fetch(listUrl, kMaxMetadataBytes, [this](const QByteArray &metadata, const QString &failure) {
        if (!failure.isEmpty())
            return fail(UpdateError::Network, tr("The update list cannot be read: %1").arg(failure), false);
        emit progressValue(50);
        const QUrl signatureUrl = m_repository.resolved(QUrl(QStringLiteral("Updates.xml.sig")));
        // The list is captured by value because the outer callback has returned by the time the
        // signature arrives.
        fetch(signatureUrl, UpdateSignature::kSignatureSize, [this, metadata](const QByteArray &signature,
                                                                               const QString &failure) {
            if (!failure.isEmpty())
                return fail(UpdateError::BadSignature, tr("The update list is not signed: %1").arg(failure), false);
            verifyAndRead(metadata, signature);
        });
    });
}

void UpdateFinder::verifyAndRead(const QByteArray &metadata, const QByteArray &signature)
{
    if (m_publicKey.isEmpty())
        return fail(UpdateError::BadSignature, tr("This program has no key to verify updates with."), false);
    if (!UpdateSignature::verify(metadata, signature, m_publicKey))
        return fail(UpdateError::BadSignature,
                    tr("The update list's signature is not valid. The updates were refused."), false);

    // Only a verified list is parsed.
    QXmlStreamReader xml(metadata);
    QString applicationName;
    QList<UpdateInfo> offered;
    // Another root element skips the loop, so applicationName stays empty and the check below
    // refuses the list.
    if (xml.readNextStartElement() && xml.name() == u"Updates") {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"ApplicationName")
                applicationName = xml.readElementText();
            else if (xml.name() == u"PackageUpdate")
                offered.append(readUpdate(xml));
            else
                xml.skipCurrentElement();
        }
    }
    // readNextStartElement() returns false at the end of an element and on a parse error alike, so
    // only hasError() tells a complete list from a truncated one.
    if (xml.hasError() || applicationName.isEmpty())
        return fail(UpdateError::BadMetadata, tr("The update list is malformed."), false);
    if (applicationName != m_packages->targetName())
        return fail(UpdateError::BadMetadata, tr("The update list belongs to another program (%1).").arg(applicationName),
                    false);

    QList<UpdateInfo> found;
    for (const UpdateInfo &update : offered) {
        // One bad entry refuses the whole list, even for a package that would not be offered. A
        // version without a leading number parses as null and counts as malformed.
        if (update.name.isEmpty() || QVersionNumber::fromString(update.version).isNull()
            || !PackageArchive::isSafeName(update.fileName) || update.fileName.endsWith(QLatin1Char('/')) || update.sha256.size() != 32 || update.size <= 0)
            return fail(UpdateError::BadMetadata, tr("The update list's entry %1 is malformed.").arg(update.name), false);
        const int index = m_packages->findPackage(update.name);
        if (index < 0) {
            if (m_updateTypes & NewPackage)
                found.append(update);
            continue;
        }
        // Versions compare number by number, so 1.10.0 is newer than 1.9.0, which a text
        // comparison would get wrong. An equal or older offer is passed over silently.
        const QVersionNumber installed = QVersionNumber::fromString(m_packages->package(index).version);
        if ((m_updateTypes & PackageUpdate) && QVersionNumber::fromString(update.version) > installed)
            found.append(update);
    }
    m_updates = found;
    emit progressValue(100);
    succeed();
}

#include "moc_updatefinder.cpp"
