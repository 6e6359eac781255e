#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"
#include "server/records/fieldspec.h"
#include "server/records/relationspec.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace standin {

class RecordStore;
class RequestContext;
struct RecordScope;

// The declaration of one server collection: its path, its fields with their
// types, relations, the rights name that governs it and its default sort. The
// declarations read as a few chained lines, for example
//
//   catalogue.declare("charges-codes").rights("charges_codes").sort("id")
//       .fields("id name invoicingCompany active:bool requireOrderNumber:bool type");
//
// Field specs are "name[:type]" separated by blanks; types are int, real, bool,
// date, datetime, json and text (the default; enumerations travel as key texts).
// "id" and names ending in "Id" default to int.
class CollectionSchema
{
public:
    // Adds query items of its own to a list (for example the warehouse of the
    // parts list); gives an empty fragment when the items say nothing.
    using QueryHook = std::function<SqlFragment(const FilterContext &context, const QUrlQuery &query)>;
    // Computes the "extraData" object of one record.
    using ExtraDataHook = std::function<QJsonObject(const RecordStore &store, const QString &tenant,
                                                    const QJsonObject &record)>;
    // Fills values of one listed record that depend on the list's query (a week, a
    // date): called per record of a list page, after the stored values are read; it
    // sets only keys the record already holds (the requested fields).
    using RowHook = std::function<void(const RecordStore &store, const RecordScope &scope, const QUrlQuery &query,
                                       QJsonObject &record)>;
    // Counts what a tab of one record shows ("<c>/<id>/counters?tabs=<tab>").
    using CounterHook = std::function<qint64(const RecordStore &store, const QString &tenant, qint64 id)>;
    // The row and cell tool tips and colours of one list page: {"toolTips": [...],
    // "colors": [...]}, entries {"index", "toolTip"/"color", "columns": {field: text}}.
    using AnnotationsHook = std::function<QJsonObject(const QString &tenant, const QJsonArray &items)>;
    // Runs after the generic routes created, changed or deleted one record: the
    // record before (empty when created) and after (empty when deleted).
    using ChangedHook = std::function<void(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)>;
    // Runs before the generic routes create or change one record: the record before
    // (empty when created) and the body; throws ApiError to refuse the write.
    using WriteCheckHook = std::function<void(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)>;
    // Runs before the generic routes delete one record, with that record; throws
    // ApiError to refuse the deletion.
    using DeleteCheckHook = std::function<void(RequestContext &ctx, const QJsonObject &record)>;

    explicit CollectionSchema(const QString &path);

    // --- declaration ---
    CollectionSchema &rights(const QString &name);
    // One right key for every action (instead of the name and its suffixes).
    CollectionSchema &rightKey(const QString &key);
    // The key of one action ("view", "add", "edit", "delete", "import"), before the others.
    CollectionSchema &rightKey(const QString &action, const QString &key);
    // Every signed-in user may use the collection: no right governs it.
    CollectionSchema &openToAll();
    // The rights name whose "_view" and "_edit" govern the records' comments,
    // files and photos (the collection's own by default).
    CollectionSchema &attachmentRights(const QString &name);
    CollectionSchema &fields(const QString &specs);
    // Fields that only a caller holding `readRight` sees and only one holding
    // `writeRight` changes.
    CollectionSchema &guarded(const QString &readRight, const QString &writeRight, const QString &specs);
    // Write-only secrets (blank separated names), text fields whose stored form is
    // enciphered (or a hash): never in a reply, list, export or change log; every
    // record shows "has<Name>" (true when one is stored) instead. A write without
    // the key keeps the secret, "" clears it (RecordAccess::protectSecrets).
    CollectionSchema &secrets(const QString &names, FieldSpec::Secret kind = FieldSpec::Secret::Enciphered);
    // "hasPassword" for "password".
    static QString secretFlagName(const QString &field);
    // "name" or "name||DESC", several separated by commas.
    CollectionSchema &sort(const QString &items);
    // The codes a client's searches send for an enumeration field, with the key
    // texts its cells hold: "0=Open 1=Close 2=Pending". Filters on the field read
    // a listed code as its key; other values are used as sent.
    CollectionSchema &codes(const QString &field, const QString &pairs);
    // An enumeration that clients write as its codes or key texts: like codes(),
    // and a write stores the key of a listed code; anything else is refused.
    CollectionSchema &keyedCodes(const QString &field, const QString &pairs);
    // A field read from an SQL expression over the record's row "t" (never
    // written). `match`, when given, is the condition with one "?" that an
    // equality filter on the field becomes, the filter's value bound to it.
    CollectionSchema &computed(const QString &spec, const QString &expression, const QString &match = {});
    // The condition with one "?" that an equality filter on a declared field becomes
    // (a mark whose absence means 0, say); other comparisons are refused on it.
    CollectionSchema &equalityMatch(const QString &field, const QString &match);
    // The equality filter of a field with a match takes only the caller's own user
    // id; another id is refused (400), as the server's own reads are not.
    CollectionSchema &callerOnlyMatch(const QString &field);
    // One index over the given fields (blank separated), after the tenant.
    CollectionSchema &index(const QString &fields);
    CollectionSchema &toOne(const QString &relation, const QString &target, const QString &key,
                            const QString &targetKey = QStringLiteral("id"));
    CollectionSchema &toMany(const QString &relation, const QString &target, const QString &key);
    // A to-one relation (declared before) whose record embeds these fields (blank
    // separated) for a caller who may not view its collection, such as the name of
    // the user who sent a text: whoever reads the record reads them, and nothing
    // else of the related record.
    CollectionSchema &relationNames(const QString &relation, const QString &fields);
    // Used by CollectionCatalogue::link.
    CollectionSchema &linked(const QString &relation, const QString &target, const QString &segment);
    // A text field read from the related record: key field here, field there.
    CollectionSchema &lookup(const QString &field, const QString &key, const QString &target,
                             const QString &targetField);
    // A text field the store writes itself on every create, and on every change of
    // one of `sources` (blank separated): their texts joined by blanks, empty ones
    // left out, such as a driver's full name from his first and last. A sender's
    // value for it is never written.
    CollectionSchema &joined(const QString &field, const QString &sources);
    // Two text fields the store writes itself on every create and every change of
    // `source`: the first word of its text and the words after it, such as a staff
    // user's first and last name from his full name. A sender's values for them
    // are never written.
    CollectionSchema &wordsOf(const QString &first, const QString &rest, const QString &source);
    // A stored copy of a field of the record that `key` names in `target`, such as
    // the name of a truck's driver: the store writes it on every write that changes
    // the key or sends the copy (no value when the key is cleared or names no
    // record), and in every record naming a related record when a write changes that
    // field there. A sender's value is kept only by a record without the key.
    CollectionSchema &follows(const QString &field, const QString &key, const QString &target,
                              const QString &targetField);
    // A field that reads as another declared field of the same record (a list's
    // short column of a longer text); sorted and filtered as that field, never written.
    CollectionSchema &sameAs(const QString &field, const QString &source);
    // Records owned by a parent record: "<parent>/<id>/<segment>" lists and edits
    // the records whose `key` is that id.
    CollectionSchema &childOf(const QString &parent, const QString &key, const QString &segment);
    // Records that name a parent record by a key field without belonging to it:
    // "<parent>/<id>/<segment>" lists those whose `key` is that id, POST
    // "<parent>/<id>/<segment>/<id2>" sets the key of record id2 and DELETE clears
    // it (the record stays). Several parents may be declared.
    CollectionSchema &attachedTo(const QString &parent, const QString &key, const QString &segment);
    // Records listed the same way but made for the parent: POST on the segment
    // creates one with the key set, and DELETE deletes the record.
    CollectionSchema &madeFor(const QString &parent, const QString &key, const QString &segment);
    // The tabs "<c>/<id>/counters" answers, exactly and in this order: "tab" or
    // "tab:segment" (the tab counts the records under that segment), blank separated.
    CollectionSchema &counterTabs(const QString &specs);
    // A read-only view of another collection's records with its own field list;
    // fields the base lacks read as null.
    CollectionSchema &viewOf(const QString &base);
    CollectionSchema &readOnly();
    // Its records keep when they were made and last changed in the date and time
    // fields "createdDate" and "modifiedDate": the record store stamps both on a
    // create and "modifiedDate" on every change that changes the record, by the
    // server's clock; a sender's values for them are dropped.
    CollectionSchema &stamped();
    // A relation that a single record's GET embeds even when "relations" leaves it
    // out (the record's editor always needs it).
    CollectionSchema &alwaysRelated(const QString &relation);
    // The choices of a picker in the editors of `owners` (blank separated paths),
    // such as the groups a driver or an order belongs to: whoever may view, add or
    // edit an owner's records reads the list of choices and the choices an owner's
    // record embeds, without this collection's own view right.
    CollectionSchema &choicesOf(const QString &owners);
    // The names of the records that the editors of `owners` (blank separated paths,
    // or the rights of the reports that pick these records) show by look-up, such as
    // the coordinator or carrier an order names: whoever may view an owner's records
    // (or holds such a right) searches this collection for these fields
    // (blank separated, declared before) and filters and sorts on them, without
    // this collection's own view right; nothing else of the records is read so.
    // Each call grants its own fields to its own owners only.
    CollectionSchema &namesFor(const QString &owners, const QString &fields);
    // A guarded value sent by a caller without its write right is ignored instead of
    // refused: a change keeps the stored value, a new record gets 0 (or nothing).
    CollectionSchema &ignoreGuardedWrites();
    // Lists of it are not exported ("<c>/list/export/<type>" is refused).
    CollectionSchema &noExport();
    // Its pages read much besides their rows (a row hook's reads per row): its lists
    // run on the request workers, beside the serving thread. Its hooks must be thread-safe.
    CollectionSchema &listsOffThread();
    // Served only through the routes of its owner (comments, files, photos).
    CollectionSchema &internal();
    // The field that identifies a row in lists when the client names none ("zip").
    CollectionSchema &idName(const QString &field);
    // A query item that, when present and neither empty nor 0, must equal the field.
    CollectionSchema &queryItem(const QString &item, const QString &field);
    CollectionSchema &queryHook(QueryHook hook);
    CollectionSchema &extraData(ExtraDataHook hook);
    CollectionSchema &rowValues(RowHook hook);
    CollectionSchema &counter(const QString &tab, CounterHook hook);
    CollectionSchema &annotations(AnnotationsHook hook);
    CollectionSchema &changed(ChangedHook hook);
    CollectionSchema &checkWrite(WriteCheckHook hook);
    CollectionSchema &checkDelete(DeleteCheckHook hook);
    // Replaces the annotations hook while the server runs (the test control does);
    // safe against lists being served at the same time.
    void replaceAnnotations(AnnotationsHook hook) const;
    // A collection of document types for the records of `owner` (checklists with
    // the owner's files of each type, hidden types).
    CollectionSchema &documentTypesOf(const QString &owner);

    // One parent of attached records (see attachedTo and madeFor).
    struct Attachment
    {
        QString parent;
        QString key;
        QString segment;
        bool owned = false; // made for the parent: created under it, deleted for good
    };

    // --- reading ---
    const QString &path() const { return m_path; }
    // The table name the client uses ("charges_codes").
    QString tableName() const;
    // The SQL table that holds the records (of the base for a view).
    QString storageTable() const;
    const QString &rightsName() const { return m_rights; }
    const QString &fixedRight() const { return m_fixedRight; }
    QString actionRight(const QString &action) const { return m_actionRights.value(action); }
    bool isOpenToAll() const { return m_openToAll; }
    const QString &attachmentRights() const { return m_attachmentRights; }
    const QList<FieldSpec> &fieldList() const { return m_fields; }
    // Case-insensitive; null when there is no such field.
    const FieldSpec *field(const QString &name) const;
    QList<FieldSpec> storedFields() const;
    const QList<QPair<QString, bool>> &defaultSort() const { return m_sort; } // name, descending
    const QList<QStringList> &indexes() const { return m_indexes; }
    const QList<RelationSpec> &relations() const { return m_relations; }
    const RelationSpec *relation(const QString &name) const;
    const QString &parent() const { return m_parent; }
    const QString &parentKey() const { return m_parentKey; }
    const QString &parentSegment() const { return m_parentSegment; }
    const QList<Attachment> &attachments() const { return m_attachments; }
    // The fixed counter tabs as (tab, segment) pairs; empty when none are declared.
    const QList<QPair<QString, QString>> &counterTabList() const { return m_counterTabs; }
    const QString &viewBase() const { return m_viewBase; }
    bool isView() const { return !m_viewBase.isEmpty(); }
    const QStringList &alwaysRelatedList() const { return m_alwaysRelated; }
    const QStringList &choiceOwners() const { return m_choiceOwners; }
    // One namesFor() call: the owners (collections or rights) and the name fields they may read.
    struct NameGrant
    {
        QStringList owners;
        QStringList fields;
    };
    const QList<NameGrant> &nameGrants() const { return m_nameGrants; }
    bool isReadOnly() const { return m_readOnly || isView(); }
    bool isStamped() const { return m_stamped; }
    bool ignoresGuardedWrites() const { return m_ignoreGuardedWrites; }
    bool isInternal() const { return m_internal; }
    bool isExportable() const { return m_exportable; }
    bool listsRunOffThread() const { return m_listsOffThread; }
    const QString &rowIdName() const { return m_idName; }
    const QList<QPair<QString, QString>> &queryItems() const { return m_queryItems; }
    const QList<QueryHook> &queryHooks() const { return m_queryHooks; }
    const ExtraDataHook &extraDataHook() const { return m_extraData; }
    const RowHook &rowHook() const { return m_rowHook; }
    const ChangedHook &changedHook() const { return m_changed; }
    const WriteCheckHook &writeCheckHook() const { return m_writeCheck; }
    const DeleteCheckHook &deleteCheckHook() const { return m_deleteCheck; }
    const QList<QPair<QString, CounterHook>> &counters() const { return m_counters; }
    AnnotationsHook annotationsHook() const;
    const QString &documentOwner() const { return m_documentOwner; }

    static FieldType parseType(const QString &name, const QString &type, bool *ok);

private:
    void addFields(const QString &specs, const QString &right, const QString &writeRight = {});
    // The declared field a declaration (`what`) qualifies; null (and an assertion) for none.
    FieldSpec *declaredField(const QString &name, const char *what);

    QString m_path;
    QString m_rights;
    QString m_fixedRight;
    QHash<QString, QString> m_actionRights;
    bool m_openToAll = false;
    QString m_attachmentRights;
    QList<FieldSpec> m_fields;
    QHash<QString, qsizetype> m_fieldIndex; // lower-case name -> position
    QList<QPair<QString, bool>> m_sort;
    QList<QStringList> m_indexes;
    QList<RelationSpec> m_relations;
    QString m_parent;
    QString m_parentKey;
    QString m_parentSegment;
    QList<Attachment> m_attachments;
    QList<QPair<QString, QString>> m_counterTabs;
    QString m_viewBase;
    bool m_readOnly = false;
    bool m_stamped = false;
    QStringList m_alwaysRelated;
    QStringList m_choiceOwners;
    QList<NameGrant> m_nameGrants;
    bool m_ignoreGuardedWrites = false;
    bool m_internal = false;
    bool m_exportable = true;
    bool m_listsOffThread = false;
    QString m_idName = QStringLiteral("id");
    QList<QPair<QString, QString>> m_queryItems;
    QList<QueryHook> m_queryHooks;
    ExtraDataHook m_extraData;
    RowHook m_rowHook;
    ChangedHook m_changed;
    WriteCheckHook m_writeCheck;
    DeleteCheckHook m_deleteCheck;
    QList<QPair<QString, CounterHook>> m_counters;
    struct AnnotationsSlot
    {
        mutable QMutex mutex;
        AnnotationsHook hook;
    };
    std::shared_ptr<AnnotationsSlot> m_annotations = std::make_shared<AnnotationsSlot>();
    QString m_documentOwner;
};

} // namespace standin
