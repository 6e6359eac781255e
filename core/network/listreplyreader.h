#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QJsonDocument>
#include <QList>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <functional>
#include <vector>

// Reads a list page ({"items": [...], "total": ..., ...}) straight from the
// reply's bytes into rows, in one pass that checks the JSON as it goes and
// builds no document of the items: for a large page that document alone is
// several times the size of the reply. The rows are the ones HttpResultParser
// makes from the document. It reads plain JSON only; anything else (escapes in
// keys or \u escapes, keys that are not ASCII, a key twice in one object,
// control characters or non-characters in texts, deep nesting, numbers beyond
// 64 bits, a page that is no object) makes read() answer false, and the caller
// reads the document instead.
class ListReplyReader
{
public:
    explicit ListReplyReader(const QByteArray &bytes);

    // Reads the page: appends one row per item with the values of fields,
    // discovering the fields first (HttpResultParser's discovery) when the list
    // is empty. False when the caller must read the document; fields and rows
    // are then as they were.
    bool read(QStringList &fields, QList<QVariantList> &rows);
    // The same for a reply that is the list itself ([...], no page around it);
    // page() then has no members.
    bool readList(QStringList &fields, QList<QVariantList> &rows);
    // Whether json is one value of the plain JSON read() reads from the bytes
    // (as a member of an item), with nothing but spaces around it.
    static bool isPlainJson(QByteArrayView json);
    // The page's members other than "items", as a document (after read()).
    QJsonDocument page() const;

    // Makes the value of field number `field` (a member of the item itself) from
    // its JSON text left unchecked: an array or object is passed over by its
    // brackets and strings only, and the reader is to check the text when it
    // reads it (later, perhaps: bytes holds the text and may be kept). Values of
    // other kinds are checked as usual. With `checked`, the text is checked as
    // every other value before the reader gets it (a fault in it fails the
    // whole read). Set before read().
    using TextReader = std::function<QVariant(const QByteArray &bytes, QByteArrayView json)>;
    void setTextReader(qsizetype field, TextReader reader, bool checked = false);
    // Fields (by name) whose texts are kept as written: a text that reads as a
    // date-time is not converted. Set before read().
    void setLiteralFields(const QStringList &names);

private:
    struct Span
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct Member
    {
        QByteArrayView key;
        Span value;
    };
    using Members = QList<Member>;
    // A member of an item as the reading pass found it: an object's own members
    // (one level) follow in the item's list of inner members.
    struct ItemMember
    {
        QByteArrayView key;
        Span value;
        qsizetype innerBegin = 0;
        qsizetype innerCount = -1; // -1: the value is no object
    };
    using ItemMembers = QVarLengthArray<ItemMember, 32>;
    using InnerMembers = QVarLengthArray<Member, 32>;
    // Where a field's value sits in an item of the current shape.
    struct Slot
    {
        int member = -1;  // -1: missing
        int inner = -1;   // the inner member for "outer.inner"; -1 for the member itself
        bool deep = false; // a path of three parts or more: walked for each row
    };
    // A text of a field and its value: the last one for the next row's text of
    // the same bytes, and the short ones met before in the field's table.
    struct LastText
    {
        QByteArrayView raw;
        QVariant value;
    };
    // Short texts a field met before, by the hash of their bytes: a fixed number
    // of slots, a later text taking the slot of an earlier one. A field whose
    // texts hardly ever recur (numbers, references, date-times) stops looking.
    struct SharedTexts
    {
        QList<LastText> table;
        int lookups = 0; // in the current round
        int hits = 0;
        bool off = false;
    };

    qsizetype skipSpace(qsizetype pos) const;
    qsizetype skipValue(qsizetype pos, int depth) const;
    qsizetype skipString(qsizetype pos, bool key) const;
    qsizetype skipNumber(qsizetype pos) const;
    qsizetype skipObject(qsizetype pos, int depth) const;
    qsizetype skipArray(qsizetype pos, int depth) const;
    // The end of the array or object at pos, found by its brackets and strings
    // alone; -1 when the reply ends first.
    qsizetype skipUnchecked(qsizetype pos) const;
    // Whether the item's member key is left unchecked.
    bool isUnchecked(QByteArrayView key) const;
    // The end of a value in the checked reply.
    qsizetype skipChecked(qsizetype pos) const;
    // The members of a checked object, in the reply's order.
    void membersOf(Span object, Members &members) const;
    // The elements of a checked array.
    void elementsOf(Span array, QList<Span> &elements) const;
    char first(Span span) const { return m_data[span.begin]; }

    // Reads "items" from its '[' to past its ']'; -1 when the caller must read the document.
    qsizetype readItems(qsizetype pos, QStringList &fields, bool discover, QList<QVariantList> &rows);
    // Reads the members of the object at pos (checked, values skipped) into
    // members; the end of the object, or -1 when it is no plain JSON.
    qsizetype readMembers(qsizetype pos, int depth, InnerMembers &members) const;
    // Reads one item object into m_item and m_inner; -1 when it is no plain JSON.
    qsizetype readItem(qsizetype pos);
    // Whether the item has the shape of the one before it (keys, nesting, inner keys).
    bool sameShape() const;
    bool sameShape(const QVarLengthArray<QByteArrayView, 64> &keys, const QVarLengthArray<qsizetype, 32> &nesting) const;
    // The item's shape is the one before it now; its slots are kept with it.
    void rememberShape(qsizetype fieldCount);
    // Takes up the slots of a shape met earlier in the list (items that leave out
    // a key take turns with items that have it); false when the shape is new.
    bool takeKnownShape(qsizetype fieldCount);
    // No key twice in the item, nor in an object one level down.
    bool uniqueKeys() const;
    // Appends the names the item adds to the discovered fields.
    void discoverFields(QStringList &fields);
    void mapFields(const QStringList &fields);
    void appendRow(const QStringList &fields, QList<QVariantList> &rows);
    // The values of fields [from, fields.size()) in the item at span, walked anew.
    void appendValues(Span item, const QStringList &fields, qsizetype from, QVariantList &row);
    QVariant pathValue(Span value, const QList<QByteArray> &parts, qsizetype from);

    QVariant rowValue(Span span);
    QVariant objectValue(Span span, int depth);
    QVariant plainValue(Span span);
    QVariant scalarValue(Span span, bool convertDates);
    QVariant textValue(Span span, int field);
    QString text(Span span);
    QVariant number(Span span) const;

    QByteArray m_bytes;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    QList<Span> m_pageMembers;

    // The item being read and the shape of the one before it.
    ItemMembers m_item;
    InnerMembers m_inner;
    InnerMembers m_flat;
    QVarLengthArray<QByteArrayView, 64> m_previousKeys;
    QVarLengthArray<qsizetype, 32> m_previousNesting;
    bool m_hasPrevious = false;
    // The last few shapes of the list's items with their slots, for as many fields.
    struct KnownShape
    {
        QVarLengthArray<QByteArrayView, 64> keys;
        QVarLengthArray<qsizetype, 32> nesting;
        QList<Slot> fieldSlots;
        qsizetype fieldCount = 0;
    };
    std::vector<KnownShape> m_knownShapes;
    // Fields as paths, and where each sits in items of the current shape.
    QList<QList<QByteArray>> m_paths;
    QHash<qsizetype, TextReader> m_textReaders;
    QSet<qsizetype> m_checkedTextFields; // text readers whose values are checked first
    QVarLengthArray<QByteArray, 2> m_uncheckedKeys;
    QStringList m_literalNames;
    QList<bool> m_literal; // by field
    QList<Slot> m_slots;
    QList<LastText> m_lastTexts;
    QList<SharedTexts> m_sharedTexts; // made for a field when it first meets a short text
    QHash<QByteArray, bool> m_discovered;
    // Date-times converted the plain way (days the computer changes its offset,
    // unusual texts): each is made once.
    QHash<QByteArrayView, QVariant> m_dates;
};
