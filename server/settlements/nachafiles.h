#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace standin {

// One NACHA (ACH) payment file of an invoicing company: the file header, one PPD
// batch of credits, an entry per payee, the batch and file control records with
// entry hash and totals in cents, all records 94 characters, padded with "9"
// records to whole blocks of ten. Texts are cut to their fields and written in
// upper-case ASCII; numbers are right-justified with zeros.
class NachaFile
{
public:
    struct Originator
    {
        QString bankRouting;   // 9 digits: the originating bank
        QString identifier;    // up to 10 characters: the company's originator id
        QString name;          // the company's name
    };
    struct Entry
    {
        QString routing;       // 9 digits: the payee's bank
        QString account;       // up to 17 characters
        qint64 cents = 0;      // credited
        QString id;            // the settlement's id
        QString name;          // the payee
    };

    static QByteArray build(const Originator &originator, const QList<Entry> &entries, const QDateTime &now);
    // Nine digits.
    static bool isRouting(const QString &text);
    // One to 17 letters and digits.
    static bool isAccount(const QString &text);
    // The last ten digits of the sum of the entries' eight-digit bank numbers.
    static qint64 entryHash(const QList<Entry> &entries);
};

} // namespace standin
