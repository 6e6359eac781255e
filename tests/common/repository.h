/*
 * Builds a signed update repository in a folder that lives as long as the object. Archives go in
 * first through addArchive(), since publish() reads them back from disk to state their size and
 * digest. write() can then replace a file under an old signature, and sign() makes the signature
 * match again. The QVERIFY and QCOMPARE checks record a test failure and leave just the method
 * they stand in.
 */
#pragma once

#include "signingkey.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <minizip/zip.h>

struct ArchiveEntry
{
    QString name;
    QByteArray contents;
    // Unix permission bits in octal; an executable needs 0755.
    uint mode = 0644;
};

// An update repository in a temporary folder: package archives, "Updates.xml"
// and its detached signature.
class Repository
{
public:
    struct Entry
    {
        QString name;
        QString version;
        // Archive name relative to the folder, the same as given to addArchive().
        QString file;
    };

    QString path() const { return m_dir.path(); }

    void addArchive(const QString &file, const QList<ArchiveEntry> &entries)
    {
        zipFile zip = zipOpen64(QFile::encodeName(m_dir.filePath(file)).constData(), APPEND_STATUS_CREATE);
        QVERIFY(zip);
        for (const ArchiveEntry &entry : entries) {
            zip_fileinfo info{};
            // The upper 16 bits of the external attributes hold the Unix mode, so 0755 (0x1ED)
            // becomes 0x01ED0000.
            info.external_fa = uLong(entry.mode) << 16;
            QCOMPARE(zipOpenNewFileInZip(zip, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Z_DEFLATED, Z_DEFAULT_COMPRESSION), ZIP_OK);
            QCOMPARE(zipWriteInFileInZip(zip, entry.contents.constData(), unsigned(entry.contents.size())), ZIP_OK);
            QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
        }
        QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
    }

    // Writes the list for the entries (size and digest of the archives as they are now) and signs it.
    void publish(SigningKey &key, const QList<Entry> &entries, const QString &application = QStringLiteral("Velquor TMS"))
    {
        QByteArray xml = "<?xml version=\"1.0\"?>\n<Updates>\n  <ApplicationName>" + application.toUtf8()
                         + "</ApplicationName>\n";
        for (const Entry &entry : entries) {
            QFile archive(m_dir.filePath(entry.file));
            // An entry whose archive was not added ends the method here, before either file is
            // written.
            QVERIFY(archive.open(QIODevice::ReadOnly));
            const QByteArray bytes = archive.readAll();
            xml += "  <PackageUpdate>\n    <Name>" + entry.name.toUtf8() + "</Name>\n    <Title>Velquor TMS</Title>\n"
                   "    <Version>" + entry.version.toUtf8() + "</Version>\n    <ReleaseDate>2026-03-01</ReleaseDate>\n"
                   "    <UpdateFile Size=\"" + QByteArray::number(bytes.size()) + "\" Sha256=\""
                   + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\">"
                   + entry.file.toUtf8() + "</UpdateFile>\n  </PackageUpdate>\n";
        }
        xml += "</Updates>\n";
        write(QStringLiteral("Updates.xml"), xml);
        // The signature covers the very bytes written above, so any later change to the list needs
        // sign().
        write(QStringLiteral("Updates.xml.sig"), key.sign(xml));
    }

    // Signs "Updates.xml" as it is now.
    void sign(SigningKey &key) { write(QStringLiteral("Updates.xml.sig"), key.sign(read(QStringLiteral("Updates.xml")))); }

    void write(const QString &file, const QByteArray &contents)
    {
        QFile out(m_dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }

    // Gives an empty array when the file cannot be opened.
    QByteArray read(const QString &file) const
    {
        QFile in(m_dir.filePath(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
