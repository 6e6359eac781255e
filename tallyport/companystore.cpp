#include "tallyport/companystore.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace tallyport {

namespace {

// What the store keeps of a kind of record. Names are unique within a name list.
struct Kind
{
    const char *name;
    const char *nameList; // nullptr: a transaction
    bool hasFullName;
};

constexpr Kind Kinds[] = {
    {"Vendor", "Name", false},        {"Customer", "Name", true},      {"Employee", "Name", false},
    {"Account", "Account", true},     {"ItemService", "Item", true},   {"ItemInventory", "Item", true},
    {"Invoice", nullptr, false},      {"Bill", nullptr, false},        {"Check", nullptr, false},
    {"PurchaseOrder", nullptr, false}, {"StandardTerms", "Terms", false}, {"SalesTaxCode", "SalesTaxCode", false},
};
constexpr int AddableKinds = 10; // the first ten take add and modify messages

const Kind *kindNamed(const QString &name, bool addable)
{
    const int count = addable ? AddableKinds : int(std::size(Kinds));
    for (int i = 0; i < count; ++i) {
        if (name == QLatin1String(Kinds[i].name))
            return &Kinds[i];
    }
    return nullptr;
}

// The kinds a query message reads.
QList<const Kind *> queriedKinds(const QString &entity)
{
    if (entity == QLatin1String("Item"))
        return {kindNamed("ItemService", true), kindNamed("ItemInventory", true)};
    if (entity == QLatin1String("Terms"))
        return {kindNamed("StandardTerms", false)};
    if (entity == QLatin1String("SalesTaxCode"))
        return {kindNamed("SalesTaxCode", false)};
    if (const Kind *kind = kindNamed(entity, true))
        return {kind};
    return {};
}

// An element of a request or of a stored record.
struct Node
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QList<Node> children;

    const Node *child(const QString &childName) const
    {
        for (const Node &node : children) {
            if (node.name == childName)
                return &node;
        }
        return nullptr;
    }
    QString childText(const QString &childName) const
    {
        const Node *node = child(childName);
        return node ? node->text : QString();
    }
    QStringList childTexts(const QString &childName) const
    {
        QStringList texts;
        for (const Node &node : children) {
            if (node.name == childName)
                texts << node.text;
        }
        return texts;
    }
};

bool readNode(QXmlStreamReader &xml, Node &node)
{
    node.name = xml.name().toString();
    node.attributes = xml.attributes();
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node child;
            if (!readNode(xml, child))
                return false;
            node.children.append(std::move(child));
            break;
        }
        case QXmlStreamReader::Characters:
            node.text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool readDocument(const QString &text, Node &root)
{
    QXmlStreamReader xml(text);
    bool haveRoot = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (haveRoot || !readNode(xml, root))
                return false;
            haveRoot = true;
        }
    }
    return haveRoot && !xml.hasError();
}

// Aggregates of an add or modify message ("InvoiceLineAdd") are answered as "...Ret".
void writeNode(QXmlStreamWriter &xml, const Node &node, bool asRet)
{
    QString name = node.name;
    if (asRet && !node.children.isEmpty() && (name.endsWith(QLatin1String("Add")) || name.endsWith(QLatin1String("Mod"))))
        name = name.left(name.size() - 3) + QLatin1String("Ret");
    xml.writeStartElement(name);
    xml.writeAttributes(node.attributes);
    if (node.children.isEmpty()) {
        xml.writeCharacters(node.text);
    } else {
        for (const Node &child : node.children)
            writeNode(xml, child, asRet);
    }
    xml.writeEndElement();
}

QString writeFields(const QList<Node> &fields)
{
    QString text;
    QXmlStreamWriter xml(&text);
    for (const Node &field : fields)
        writeNode(xml, field, true);
    return text;
}

QList<Node> readFields(const QString &text)
{
    Node root;
    readDocument(QLatin1String("<F>") + text + QLatin1String("</F>"), root);
    return root.children;
}

bool isValidUtf8(const std::string &text)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= size)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t Least[] = {0, 0x80, 0x800, 0x10000};
        if (point < Least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString now()
{
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &value)
    {
        if (value.isNull()) {
            sqlite3_bind_null(m_statement, index);
        } else {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    // True while rows come; `ok()` tells whether the statement ended well.
    bool next()
    {
        m_result = m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR;
        return m_result == SQLITE_ROW;
    }
    bool run() { return !next() && ok(); }
    bool ok() const { return m_result == SQLITE_ROW || m_result == SQLITE_DONE; }
    QString text(int column) const
    {
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return value ? QString::fromUtf8(value) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt *m_statement = nullptr;
    int m_result = SQLITE_OK;
};

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

constexpr const char *Schema = R"(
CREATE TABLE IF NOT EXISTS entity (
    id TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    name_list TEXT,
    name TEXT,
    ref_number TEXT,
    txn_number INTEGER,
    edit_sequence TEXT NOT NULL,
    time_created TEXT NOT NULL,
    time_modified TEXT NOT NULL,
    fields TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS entity_kind ON entity (kind);
CREATE TABLE IF NOT EXISTS counter (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

struct Record
{
    const Kind *kind = nullptr;
    QString id;
    QString name;
    QString refNumber;
    qint64 txnNumber = 0;
    QString editSequence;
    QString timeCreated;
    QString timeModified;
    QList<Node> fields;
};

// The status code of a modify whose edit sequence is not the record's.
constexpr int OutOfDate = 3200;

struct Status
{
    int code = 0;
    QString severity = QStringLiteral("Info");
    QString message = QStringLiteral("Status OK");
};

// One request against an open store, inside the transaction the caller holds.
class RequestRun
{
public:
    RequestRun(sqlite3 *db, QXmlStreamWriter &xml, bool referencesChecked)
        : m_db(db), m_xml(xml), m_referencesChecked(referencesChecked)
    {
    }

    bool failed() const { return m_failed; }
    const QString &error() const { return m_error; }

    // False when the message is none this store knows.
    bool answer(const Node &message, bool &stop)
    {
        stop = false;
        const QString &name = message.name;
        for (const char *suffix : {"AddRq", "ModRq", "QueryRq"}) {
            if (!name.endsWith(QLatin1String(suffix)))
                continue;
            const QString entity = name.left(name.size() - int(qstrlen(suffix)));
            const QString verb = QString::fromLatin1(suffix).chopped(2);
            Status status;
            QList<Record> records;
            if (verb == QLatin1String("Query")) {
                const QList<const Kind *> kinds = queriedKinds(entity);
                if (kinds.isEmpty())
                    return false;
                status = query(kinds, message, records);
            } else {
                const Kind *kind = kindNamed(entity, true);
                const Node *body = kind ? message.child(entity + verb) : nullptr;
                if (!body)
                    return false;
                Record record;
                status = verb == QLatin1String("Add") ? add(*kind, *body, record) : modify(*kind, *body, record);
                // An out-of-date edit sequence is answered with the record as stored, so
                // the sender can send again with its current edit sequence.
                if (status.code == 0 || status.code == OutOfDate)
                    records << record;
            }
            if (m_failed)
                return true;
            writeResponse(entity + verb + QLatin1String("Rs"), message, status, records);
            stop = status.severity == QLatin1String("Error");
            return true;
        }
        return false;
    }

    void answerForced(const Node &message, const CompanyStore::ForcedStatus &forced)
    {
        Status status;
        status.code = QString::fromStdString(forced.code).toInt();
        status.severity = QString::fromStdString(forced.severity);
        status.message = QString::fromStdString(forced.message);
        writeResponse(message.name.chopped(2) + QLatin1String("Rs"), message, status, {});
    }

private:
    // The name lists a reference element points into; empty for references to lists
    // the store does not keep (classes, sales tax items …), which go unchecked.
    static QStringList referencedLists(const QString &reference, const Kind &kind)
    {
        if (reference == QLatin1String("ParentRef"))
            return {QString::fromLatin1(kind.nameList)};
        if (reference == QLatin1String("VendorRef") || reference == QLatin1String("CustomerRef")
            || reference == QLatin1String("EmployeeRef") || reference == QLatin1String("PayeeEntityRef")
            || reference == QLatin1String("EntityRef"))
            return {QStringLiteral("Name")};
        if (reference == QLatin1String("ItemRef"))
            return {QStringLiteral("Item")};
        if (reference.endsWith(QLatin1String("AccountRef")))
            return {QStringLiteral("Account")};
        if (reference == QLatin1String("TermsRef"))
            return {QStringLiteral("Terms")};
        if (reference == QLatin1String("SalesTaxCodeRef") || reference == QLatin1String("CustomerSalesTaxCodeRef"))
            return {QStringLiteral("SalesTaxCode")};
        return {};
    }

    bool referenceHeld(const QString &list, const Node &reference)
    {
        const QString id = reference.childText(QStringLiteral("ListID"));
        if (reference.child(QStringLiteral("ListID"))) {
            Statement select(m_db, "SELECT 1 FROM entity WHERE id = ? AND name_list = ?");
            select.bind(1, id).bind(2, list);
            return select.next();
        }
        const QString name = reference.childText(QStringLiteral("FullName"));
        Statement select(m_db, "SELECT 1 FROM entity WHERE name_list = ? AND name = ? COLLATE NOCASE");
        select.bind(1, list).bind(2, name);
        return !name.isEmpty() && select.next();
    }

    // QuickBooks refuses a record that names a list element it does not hold (3140),
    // as it does a check to a payee that was never exported.
    std::optional<Status> invalidReference(const Kind &kind, const QList<Node> &fields)
    {
        if (!m_referencesChecked)
            return std::nullopt;
        for (const Node &field : fields) {
            const QStringList lists = field.name.endsWith(QLatin1String("Ref")) ? referencedLists(field.name, kind)
                                                                                : QStringList();
            if (!lists.isEmpty()) {
                if (!referenceHeld(lists.first(), field)) {
                    const QString named = field.child(QStringLiteral("ListID")) ? field.childText(QStringLiteral("ListID"))
                                                                                 : field.childText(QStringLiteral("FullName"));
                    return error(3140, QStringLiteral("There is an invalid reference to QuickBooks %1 \"%2\" in the %3. "
                                                      "QuickBooks error message: Invalid argument. The specified record "
                                                      "does not exist in the list.")
                                           .arg(field.name.chopped(3), named, QLatin1String(kind.name)));
                }
                continue;
            }
            if (!field.children.isEmpty()) {
                if (std::optional<Status> refused = invalidReference(kind, field.children))
                    return refused;
            }
        }
        return std::nullopt;
    }

    Status add(const Kind &kind, const Node &body, Record &record)
    {
        if (std::optional<Status> refused = invalidReference(kind, body.children))
            return *refused;
        record.kind = &kind;
        record.fields = body.children;
        // A new record's edit sequence is its id's part after the hyphen, as a sender
        // that knows only the id derives it.
        const QString stamp = QString::number(QDateTime::currentSecsSinceEpoch());
        if (kind.nameList) {
            record.name = recordName(kind, record.fields);
            if (record.name.trimmed().isEmpty())
                return error(3180, QStringLiteral("There was an error when saving a %1 list element: the name is empty.")
                                       .arg(QLatin1String(kind.name)));
            if (nameInUse(kind, record.name, {}))
                return nameInUseStatus(record.name);
            record.id = QStringLiteral("%1-%2").arg(nextCounter("list_id", 0x80000000), 0, 16).toUpper().arg(stamp);
        } else {
            record.id = QStringLiteral("%1-%2").arg(nextCounter("txn_id", 0), 0, 16).toUpper().arg(stamp);
            record.txnNumber = nextCounter("txn_number", 0);
            if (QLatin1String(kind.name) == QLatin1String("Invoice")) {
                if (!body.child(QStringLiteral("RefNumber"))) {
                    Node ref;
                    ref.name = QStringLiteral("RefNumber");
                    ref.text = QString::number(nextInvoiceNumber());
                    record.fields.prepend(ref);
                }
                Node paid;
                paid.name = QStringLiteral("IsPaid");
                paid.text = QStringLiteral("false");
                record.fields.append(paid);
            }
        }
        record.refNumber = fieldText(record.fields, QStringLiteral("RefNumber"));
        record.timeCreated = record.timeModified = now();
        record.editSequence = stamp;
        Statement insert(m_db, "INSERT INTO entity (id, kind, name_list, name, ref_number, txn_number, edit_sequence,"
                               " time_created, time_modified, fields) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, record.id).bind(2, QString::fromLatin1(kind.name))
            .bind(3, kind.nameList ? QString::fromLatin1(kind.nameList) : QString())
            .bind(4, kind.nameList ? record.name : QString()).bind(5, record.refNumber).bind(6, record.txnNumber)
            .bind(7, record.editSequence).bind(8, record.timeCreated).bind(9, record.timeModified)
            .bind(10, writeFields(record.fields));
        if (!insert.run())
            storeFailed();
        record.fields = readFields(writeFields(record.fields));
        return {};
    }

    Status modify(const Kind &kind, const Node &body, Record &record)
    {
        const QString idName = kind.nameList ? QStringLiteral("ListID") : QStringLiteral("TxnID");
        const QString id = body.childText(idName);
        const QString editSequence = body.childText(QStringLiteral("EditSequence"));
        if (!load(kind, id, record))
            return error(3120, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(id));
        if (editSequence != record.editSequence)
            return error(OutOfDate, QStringLiteral("The provided edit sequence \"%1\" is out-of-date.").arg(editSequence));

        QList<Node> changes;
        for (const Node &field : body.children) {
            if (field.name != idName && field.name != QLatin1String("EditSequence"))
                changes << field;
        }
        if (std::optional<Status> refused = invalidReference(kind, changes))
            return *refused;
        // A field named in the change replaces every stored field of that name, in place.
        const QList<Node> given = readFields(writeFields(changes));
        QStringList replaced;
        for (const Node &field : given) {
            if (replaced.contains(field.name))
                continue;
            replaced << field.name;
            int at = -1;
            for (int i = record.fields.size() - 1; i >= 0; --i) {
                if (record.fields[i].name == field.name) {
                    record.fields.removeAt(i);
                    at = i;
                }
            }
            QList<Node> same;
            for (const Node &other : given) {
                if (other.name == field.name)
                    same << other;
            }
            if (at < 0)
                record.fields.append(same);
            else
                for (int i = 0; i < same.size(); ++i)
                    record.fields.insert(at + i, same[i]);
        }
        if (kind.nameList) {
            record.name = recordName(kind, record.fields);
            if (nameInUse(kind, record.name, record.id))
                return nameInUseStatus(record.name);
        }
        record.refNumber = fieldText(record.fields, QStringLiteral("RefNumber"));
        record.timeModified = now();
        record.editSequence = nextEditSequence(record.editSequence);
        Statement update(m_db, "UPDATE entity SET name = ?, ref_number = ?, edit_sequence = ?, time_modified = ?,"
                               " fields = ? WHERE id = ?");
        update.bind(1, kind.nameList ? record.name : QString()).bind(2, record.refNumber).bind(3, record.editSequence)
            .bind(4, record.timeModified).bind(5, writeFields(record.fields)).bind(6, record.id);
        if (!update.run())
            storeFailed();
        return {};
    }

    Status query(const QList<const Kind *> &kinds, const Node &message, QList<Record> &records)
    {
        const QStringList ids = message.childTexts(QStringLiteral("ListID")) + message.childTexts(QStringLiteral("TxnID"));
        const QStringList fullNames = message.childTexts(QStringLiteral("FullName"));
        const QStringList refNumbers = message.childTexts(QStringLiteral("RefNumber"));
        const Node *nameFilter = message.child(QStringLiteral("NameFilter"));
        const QString maxText = message.childText(QStringLiteral("MaxReturned"));
        const int maxReturned = maxText.isEmpty() ? -1 : maxText.toInt();

        for (const Kind *kind : kinds) {
            Statement select(m_db, "SELECT id FROM entity WHERE kind = ? ORDER BY rowid");
            select.bind(1, QString::fromLatin1(kind->name));
            QStringList found;
            while (select.next())
                found << select.text(0);
            for (const QString &id : found) {
                Record record;
                if (!load(*kind, id, record))
                    continue;
                if (!ids.isEmpty() && !ids.contains(record.id))
                    continue;
                if (!fullNames.isEmpty() && !fullNames.contains(record.name, Qt::CaseInsensitive))
                    continue;
                if (!refNumbers.isEmpty() && !refNumbers.contains(record.refNumber))
                    continue;
                if (nameFilter && !matches(*nameFilter, record.name))
                    continue;
                if (maxReturned >= 0 && records.size() >= maxReturned)
                    break;
                records << record;
            }
        }
        if (records.isEmpty()) {
            Status status;
            status.code = 1;
            status.message = QStringLiteral("A query request did not find a matching object in QuickBooks");
            return status;
        }
        return {};
    }

    static bool matches(const Node &filter, const QString &name)
    {
        const QString criterion = filter.childText(QStringLiteral("MatchCriterion"));
        const QString wanted = filter.childText(QStringLiteral("Name"));
        if (criterion == QLatin1String("StartsWith"))
            return name.startsWith(wanted, Qt::CaseInsensitive);
        if (criterion == QLatin1String("EndsWith"))
            return name.endsWith(wanted, Qt::CaseInsensitive);
        return name.contains(wanted, Qt::CaseInsensitive);
    }

    bool load(const Kind &kind, const QString &id, Record &record)
    {
        Statement select(m_db, "SELECT name, ref_number, txn_number, edit_sequence, time_created, time_modified, fields"
                               " FROM entity WHERE id = ? AND kind = ?");
        select.bind(1, id).bind(2, QString::fromLatin1(kind.name));
        if (!select.next())
            return false;
        record.kind = &kind;
        record.id = id;
        record.name = select.text(0);
        record.refNumber = select.text(1);
        record.txnNumber = select.integer(2);
        record.editSequence = select.text(3);
        record.timeCreated = select.text(4);
        record.timeModified = select.text(5);
        record.fields = readFields(select.text(6));
        return true;
    }

    static QString fieldText(const QList<Node> &fields, const QString &name)
    {
        for (const Node &field : fields) {
            if (field.name == name)
                return field.text;
        }
        return {};
    }

    static QString recordName(const Kind &kind, const QList<Node> &fields)
    {
        const QString name = fieldText(fields, QStringLiteral("Name"));
        if (!name.isEmpty() || QLatin1String(kind.name) != QLatin1String("Employee"))
            return name;
        QStringList parts;
        for (const char *part : {"FirstName", "MiddleName", "LastName"}) {
            const QString text = fieldText(fields, QString::fromLatin1(part)).trimmed();
            if (!text.isEmpty())
                parts << text;
        }
        return parts.join(QLatin1Char(' '));
    }

    bool nameInUse(const Kind &kind, const QString &name, const QString &exceptId)
    {
        Statement select(m_db, "SELECT 1 FROM entity WHERE name_list = ? AND name = ? COLLATE NOCASE AND id <> ?");
        select.bind(1, QString::fromLatin1(kind.nameList)).bind(2, name).bind(3, exceptId.isNull() ? QString("") : exceptId);
        return select.next();
    }

    static Status nameInUseStatus(const QString &name)
    {
        return error(3100, QStringLiteral("The name \"%1\" of the list element is already in use.").arg(name));
    }

    static Status error(int code, const QString &message)
    {
        Status status;
        status.code = code;
        status.severity = QStringLiteral("Error");
        status.message = message;
        return status;
    }

    qint64 counter(const char *name)
    {
        Statement select(m_db, "SELECT value FROM counter WHERE name = ?");
        select.bind(1, QString::fromLatin1(name));
        return select.next() ? select.integer(0) : 0;
    }

    void setCounter(const char *name, qint64 value)
    {
        Statement upsert(m_db, "INSERT INTO counter (name, value) VALUES (?, ?)"
                               " ON CONFLICT (name) DO UPDATE SET value = excluded.value");
        upsert.bind(1, QString::fromLatin1(name)).bind(2, value);
        if (!upsert.run())
            storeFailed();
    }

    qint64 nextCounter(const char *name, qint64 base)
    {
        const qint64 value = std::max(counter(name), base) + 1;
        setCounter(name, value);
        return value;
    }

    // The record's edit sequence after a change: the current second, or one more than
    // the one before when that is not smaller, so it grows with every change and never
    // repeats, also within one second (and never comes back to the id's time stamp).
    static QString nextEditSequence(const QString &current)
    {
        return QString::number(std::max(current.toLongLong() + 1, QDateTime::currentSecsSinceEpoch()));
    }

    qint64 nextInvoiceNumber()
    {
        Statement select(m_db, "SELECT MAX(CAST(ref_number AS INTEGER)) FROM entity WHERE kind = 'Invoice'"
                               " AND ref_number <> '' AND ref_number NOT GLOB '*[^0-9]*'");
        return select.next() ? select.integer(0) + 1 : 1;
    }

    void writeResponse(const QString &name, const Node &message, const Status &status, const QList<Record> &records)
    {
        m_xml.writeStartElement(name);
        if (message.attributes.hasAttribute(QStringLiteral("requestID")))
            m_xml.writeAttribute(QStringLiteral("requestID"), message.attributes.value(QStringLiteral("requestID")).toString());
        m_xml.writeAttribute(QStringLiteral("statusCode"), QString::number(status.code));
        m_xml.writeAttribute(QStringLiteral("statusSeverity"), status.severity);
        m_xml.writeAttribute(QStringLiteral("statusMessage"), status.message);
        for (const Record &record : records)
            writeRecord(record);
        m_xml.writeEndElement();
    }

    void writeRecord(const Record &record)
    {
        const Kind &kind = *record.kind;
        m_xml.writeStartElement(QLatin1String(kind.name) + QLatin1String("Ret"));
        m_xml.writeTextElement(kind.nameList ? QStringLiteral("ListID") : QStringLiteral("TxnID"), record.id);
        m_xml.writeTextElement(QStringLiteral("TimeCreated"), record.timeCreated);
        m_xml.writeTextElement(QStringLiteral("TimeModified"), record.timeModified);
        m_xml.writeTextElement(QStringLiteral("EditSequence"), record.editSequence);
        if (!kind.nameList)
            m_xml.writeTextElement(QStringLiteral("TxnNumber"), QString::number(record.txnNumber));
        if (kind.nameList && !fieldText(record.fields, QStringLiteral("Name")).size())
            m_xml.writeTextElement(QStringLiteral("Name"), record.name);
        for (const Node &field : record.fields) {
            writeNode(m_xml, field, true);
            if (kind.hasFullName && field.name == QLatin1String("Name"))
                m_xml.writeTextElement(QStringLiteral("FullName"), record.name);
        }
        m_xml.writeEndElement();
    }

    void storeFailed()
    {
        if (!m_failed)
            m_error = QStringLiteral("The company file could not be written: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
        m_failed = true;
    }

    sqlite3 *m_db;
    QXmlStreamWriter &m_xml;
    bool m_referencesChecked;
    bool m_failed = false;
    QString m_error;
};

// Gives a new company file the lists it starts with (demobooks.xml); empty on
// success, otherwise why they could not be stored.
QString seed(sqlite3 *db)
{
    QFile file(QStringLiteral(":/tallyport/demobooks.xml"));
    Node books;
    if (!file.open(QIODevice::ReadOnly) || !readDocument(QString::fromUtf8(file.readAll()), books))
        return QStringLiteral("its first lists cannot be read");
    const QString created = now();
    qint64 lastListId = 0;
    for (const Node &element : std::as_const(books.children)) {
        const Kind *kind = kindNamed(element.name, false);
        const QString id = element.attributes.value(QStringLiteral("ListID")).toString();
        if (!kind || !kind->nameList || id.isEmpty())
            return QStringLiteral("its first lists name an unknown list element");
        // As for an element added later, the edit sequence is the id's part after the hyphen.
        Statement insert(db, "INSERT INTO entity (id, kind, name_list, name, edit_sequence, time_created,"
                             " time_modified, fields) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, id).bind(2, element.name).bind(3, QString::fromLatin1(kind->nameList))
            .bind(4, element.childText(QStringLiteral("Name"))).bind(5, id.section(QLatin1Char('-'), 1))
            .bind(6, created).bind(7, created).bind(8, writeFields(element.children));
        if (!insert.run())
            return QString::fromUtf8(sqlite3_errmsg(db));
        bool hex = false;
        const qint64 number = id.section(QLatin1Char('-'), 0, 0).toLongLong(&hex, 16);
        if (hex)
            lastListId = std::max(lastListId, number);
    }
    // Elements added later are numbered on from the ones the file starts with.
    Statement counter(db, "INSERT INTO counter (name, value) VALUES ('list_id', ?)");
    counter.bind(1, lastListId);
    return counter.run() ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

CompanyStore::~CompanyStore()
{
    close();
}

void CompanyStore::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

std::string CompanyStore::open(const std::string &path)
{
    close();
    // SQLite takes an empty name for a private temporary database: a session begun
    // without a company file would answer every request and keep nothing.
    if (path.empty())
        return "No company file is open.";
    const std::string named = "The company file \"" + path + "\"";
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        close();
        return named + " cannot be opened: " + reason + ".";
    }
    sqlite3_busy_timeout(m_db, 20000);
    // An empty file is a new company file: give it the tables and its first lists.
    // Anything else must be a store already.
    if (!exec(m_db, "BEGIN IMMEDIATE")) {
        const std::string reason = sqlite3_errmsg(m_db);
        close();
        return named + " cannot be opened: " + reason + ".";
    }
    bool isNew = false;
    {
        Statement tables(m_db, "SELECT count(*) FROM sqlite_master");
        isNew = tables.next() && tables.integer(0) == 0;
    }
    bool ok = true;
    std::string reason;
    if (isNew) {
        ok = exec(m_db, Schema);
        const QString unseeded = ok ? seed(m_db) : QString::fromUtf8(sqlite3_errmsg(m_db));
        ok = unseeded.isEmpty();
        reason = unseeded.toStdString();
    } else {
        Statement check(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('entity', 'counter')");
        ok = check.next() && check.integer(0) == 2;
        reason = "it is no company file";
    }
    if (!ok || !exec(m_db, "COMMIT")) {
        if (ok)
            reason = sqlite3_errmsg(m_db);
        exec(m_db, "ROLLBACK");
        close();
        return named + " cannot be opened: " + reason + ".";
    }
    return {};
}

bool CompanyStore::answer(const std::string &request, std::string &response, std::string &error,
                          const ForcedStatus *forced)
{
    const std::string parseError = "QuickBooks found an error when parsing the provided XML text stream.";
    Node root;
    if (!m_db) {
        error = "No company file is open.";
        return false;
    }
    if (!isValidUtf8(request) || !readDocument(QString::fromUtf8(request.data(), qsizetype(request.size())), root)
        || root.name != QLatin1String("QBXML")) {
        error = parseError;
        return false;
    }
    const Node *messages = root.child(QStringLiteral("QBXMLMsgsRq"));
    if (!messages) {
        error = parseError;
        return false;
    }
    const bool stopOnError = messages->attributes.value(QStringLiteral("onError")) != QLatin1String("continueOnError");

    if (!exec(m_db, "BEGIN IMMEDIATE")) {
        error = std::string("The company file is busy: ") + sqlite3_errmsg(m_db);
        return false;
    }
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(0);
    xml.writeStartElement(QStringLiteral("QBXML"));
    xml.writeStartElement(QStringLiteral("QBXMLMsgsRs"));
    RequestRun run(m_db, xml, m_referencesChecked);
    for (const Node &message : messages->children) {
        if (forced) {
            if (!message.name.endsWith(QLatin1String("Rq"))) {
                exec(m_db, "ROLLBACK");
                error = parseError;
                return false;
            }
            run.answerForced(message, *forced);
            continue;
        }
        bool stop = false;
        if (!run.answer(message, stop)) {
            exec(m_db, "ROLLBACK");
            error = parseError;
            return false;
        }
        if (run.failed()) {
            exec(m_db, "ROLLBACK");
            error = run.error().toStdString();
            return false;
        }
        if (stop && stopOnError)
            break;
    }
    xml.writeEndElement();
    xml.writeEndElement();
    if (!exec(m_db, "COMMIT")) {
        error = std::string("The company file could not be written: ") + sqlite3_errmsg(m_db);
        exec(m_db, "ROLLBACK");
        return false;
    }
    response = "<?xml version=\"1.0\" ?>\n" + text.trimmed().toStdString() + "\n";
    return true;
}

} // namespace tallyport
