#pragma once

#include "server/records/fieldspec.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <list>
#include <utility>

namespace standin {

// The declaration of one import kind of the stand-in: the path of its parse,
// bulk and template routes, the file kinds and provider values it takes, the
// header captions of its files with the key and type each becomes, the
// collection its rows go to and the natural key that finds a row stored before.
// A kind reads as one chained statement, for example
//
//   kinds.declare("tolls").files("csv").providers("EZPass IPass").providerKey("providerType")
//       .columns("Post Date=postDate:datetime; Plaza=plaza; Agency?=facilityAgency")
//       .into("tolls").naturalKey("transponder transactionDate plaza");
//
// Columns are "Caption=key[:type]" separated by ";"; a caption ending in "?"
// may be missing from a file. Types are those of the collections (text by default).
// A natural key may name alternatives ("mcNumber | name"): a row is found by the
// first one whose fields it fills.
class ImportKind
{
public:
    struct Column
    {
        QString caption;
        QString key;
        FieldType type = FieldType::Text;
        bool optional = false;
    };

    explicit ImportKind(const QString &path);

    // "csv", "xlsx", blank separated.
    ImportKind &files(const QString &suffixes);
    // The enumerator names a client sends as "provider", blank separated.
    ImportKind &providers(const QString &names);
    // The key of a row that records the provider it came from.
    ImportKind &providerKey(const QString &key);
    // Every bulk request names the provider in its query ("?provider=").
    ImportKind &providerInBulkQuery();
    ImportKind &columns(const QString &specs);
    ImportKind &into(const QString &collection);
    ImportKind &naturalKey(const QString &keys);
    // Every row of a parse carries every key of the kind, also of a missing column.
    ImportKind &everyKey();
    // Parse, bulk and template need the collection's edit right (no import right exists).
    ImportKind &editRight();
    // Keys of links to other records: an empty text or 0 is stored as no link. A key
    // may name the collection of its records ("ownerId=vendors"): a row naming no
    // record of the company there is refused with a message.
    ImportKind &links(const QString &keys);
    // The collection a link key names records of; empty when not declared.
    QString linkTarget(const QString &key) const { return m_linkTargets.value(key); }
    // The natural key's texts compare as the users read them, regardless of case.
    ImportKind &keyIgnoresCase();
    bool keyIgnoresCaseSet() const { return m_keyIgnoresCase; }
    // A field stored as a code that a file may give as the code or as its name,
    // either regardless of case: "code=Name" separated by ";". A row's other text
    // there is refused.
    ImportKind &namedCodes(const QString &field, const QString &pairs);
    bool hasNamedCodes(const QString &field) const { return m_namedCodes.contains(field); }
    // The code of a file's text for such a field; empty when it is none.
    QString codeOf(const QString &field, const QString &text) const;
    // The parse route also takes the JSON {"providerId": n}: the drivers or vehicles
    // of that ELD account of the caller's company; the bulk route's "?providerId="
    // names the account whose links ("eld": {"eldId", "providerId"}) the rows carry.
    ImportKind &eldAccounts();
    // Values of guarded fields that a row may carry without the field's write
    // right, as the value a new record is left with: "field=value" separated by ";".
    // An empty text, null and 0 always count so.
    ImportKind &unsetValues(const QString &pairs);
    bool readsEldAccounts() const { return m_eldAccounts; }
    // Date columns that never lie ahead of today (a birth date): a two-digit year
    // that would put one there names the century before. Blank separated.
    ImportKind &pastDates(const QString &keys);
    bool isPastDate(const QString &key) const { return m_pastDates.contains(key); }
    // Whether a guarded field's value sets nothing.
    bool isUnsetValue(const QString &field, const QJsonValue &value) const;
    // Fields the collection's list shows, filled from a key of the provider's own
    // layout where a row leaves them out: "listField=rowKey" separated by ";".
    ImportKind &listFields(const QString &pairs);
    // Keys of the provider's layout named like one of the collection's links (Pilot
    // Flying J's "driver", the driver number on its card), stored under a name of their
    // own so that the link does not take their place: "rowKey=storedKey" separated by ";".
    ImportKind &keptApart(const QString &pairs);
    void keepApart(QJsonObject &row) const;
    // List fields a row does not fill that add up keys of the provider's layout:
    // "field=key+key-key" separated by ";", to the cent (Love's amount before its
    // discount and fee, from the Total Amount Due that takes both).
    ImportKind &listSums(const QString &pairs);
    // Values a row takes for fields it leaves empty: "field=text" separated by ";".
    ImportKind &defaults(const QString &pairs);
    // A row names one of the company's cards or tags by `key`: the record of
    // `collection` whose `field` holds it gives the row its driver and truck.
    ImportKind &assignedBy(const QString &key, const QString &collection, const QString &field);
    const QString &assignmentKey() const { return m_assignmentKey; }
    const QString &assignmentCollection() const { return m_assignmentCollection; }
    const QString &assignmentField() const { return m_assignmentField; }
    // The field of a created record that names the provider's record it stands for:
    // the record itself, which keeps the provider's keys.
    ImportKind &ownIdIn(const QString &field);
    const QString &ownIdField() const { return m_ownIdField; }
    // The company's account the rows came through: the active record of `collection`
    // whose "provider" is the request's provider; its id and name go to the fields.
    ImportKind &providerAccount(const QString &collection, const QString &idField, const QString &nameField);
    const QString &accountCollection() const { return m_accountCollection; }
    const QString &accountIdField() const { return m_accountIdField; }
    const QString &accountNameField() const { return m_accountNameField; }
    const QString &path() const { return m_path; }
    bool takes(const QString &fileKind) const { return m_files.contains(fileKind); }
    const QStringList &fileKinds() const { return m_files; }
    const QStringList &providerNames() const { return m_providers; }
    bool hasProvider(const QString &name) const { return m_providers.contains(name); }
    const QString &providerKeyName() const { return m_providerKey; }
    bool needsBulkProvider() const { return m_bulkProvider; }
    const QList<Column> &columnList() const { return m_columns; }
    const Column *column(const QString &key) const;
    // How a row's message names a key: the caption its column has in the file (the
    // key matched without regard to case, as the store matches field names), else the key.
    QString caption(const QString &key) const;
    const QString &collection() const { return m_collection; }
    // The alternatives of the natural key, each a list of fields.
    const QList<QStringList> &naturalKeys() const { return m_naturalKeys; }
    bool hasEveryKey() const { return m_everyKey; }
    bool needsEditRight() const { return m_editRight; }
    const QStringList &linkKeys() const { return m_links; }
    // The list fields a row does not fill, copied from their source keys.
    void fillListFields(QJsonObject &row) const;
    QStringList captions() const;

private:
    QString m_path;
    QStringList m_files;
    QStringList m_providers;
    QString m_providerKey;
    bool m_bulkProvider = false;
    QList<Column> m_columns;
    QString m_collection;
    QList<QStringList> m_naturalKeys;
    bool m_everyKey = false;
    bool m_editRight = false;
    QStringList m_links;
    QHash<QString, QString> m_linkTargets;
    bool m_keyIgnoresCase = false;
    // Per field: the folded code and name, each to its code.
    QHash<QString, QHash<QString, QString>> m_namedCodes;
    QList<std::pair<QString, QString>> m_listFields;
    QList<std::pair<QString, QString>> m_keptApart;
    // Each field with its terms: +1 or -1 and the key.
    QList<std::pair<QString, QList<std::pair<int, QString>>>> m_listSums;
    QList<std::pair<QString, QString>> m_defaults;
    QString m_assignmentKey;
    QString m_assignmentCollection;
    QString m_assignmentField;
    QString m_ownIdField;
    QString m_accountCollection;
    QString m_accountIdField;
    QString m_accountNameField;
    bool m_eldAccounts = false;
    QStringList m_pastDates;
    QList<std::pair<QString, QString>> m_unsetValues;
};

// Every import kind of the stand-in, declared once at start.
class ImportKinds
{
public:
    static ImportKinds &instance();
    // Declares the kinds of the catalogue (once).
    static void declareAll();

    ImportKind &declare(const QString &path);
    // The kinds of a path, in declaration order.
    QList<const ImportKind *> ofPath(const QString &path) const;
    // The kind of a path for a provider; with an empty provider, the path's only kind.
    const ImportKind *find(const QString &path, const QString &provider) const;
    // The distinct paths, in declaration order.
    QStringList paths() const;

private:
    // The kinds of the records of the office: customers, locations, vendors,
    // carriers, trailers and document types.
    static void declareRecordKinds(ImportKinds &kinds);
    // Drivers and trucks, from workbooks and from ELD accounts.
    static void declareFleetKinds(ImportKinds &kinds);

    std::list<ImportKind> m_kinds;
};

} // namespace standin
