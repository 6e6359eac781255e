/*
 * Builds the description of one collection from chained calls, each of which returns the same
 * object, and answers questions about it afterwards. Fields live in a list in declaration order,
 * with a hash from lower-case name to list position that must stay in step with it; nearly every
 * declaration goes through that pair. A plain declaration creates or resets a field, and the
 * qualifying calls then edit the entry in place, so a field has to be declared before it is
 * qualified. Relations, parents, hooks and flags are only recorded here. The annotations hook
 * alone sits behind a mutex, because it may be swapped while lists are served.
 */
#include "server/records/collectionschema.h"

#include <QtGlobal>

namespace standin {

// The rights name starts as the table name, which is computed from m_path, so m_path must stay
// declared ahead of m_rights in the class.
CollectionSchema::CollectionSchema(const QString &path)
    : m_path(path)
    , m_rights(tableName())
{
    // Puts "id" at position 0 as an integer; a later spec that names "id" again updates that entry
    // and does not move it.
    addFields(QStringLiteral("id"), {});
}

QString CollectionSchema::tableName() const
{
    // Works on a copy, so the path keeps its hyphens: "charges-codes" gives "charges_codes".
    QString name = m_path;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name;
}

QString CollectionSchema::storageTable() const
{
    // A view has no table of its own: a view of "charges-codes" reads "rec_charges_codes",
    // whatever its own path is.
    QString base = isView() ? m_viewBase : m_path;
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("rec_") + base;
}

FieldType CollectionSchema::parseType(const QString &name, const QString &type, bool *ok)
{
    *ok = true;
    if (type.isEmpty()) {
        // The suffix test is case-sensitive and needs something before it: "orderId" is an
        // integer, while "paid" and a bare "Id" are text.
        if (name == QLatin1String("id") || (name.size() > 2 && name.endsWith(QLatin1String("Id"))))
            return FieldType::Integer;
        return FieldType::Text;
    }
    if (type == QLatin1String("text"))
        return FieldType::Text;
    if (type == QLatin1String("int"))
        return FieldType::Integer;
    if (type == QLatin1String("real"))
        return FieldType::Real;
    if (type == QLatin1String("bool"))
        return FieldType::Bool;
    if (type == QLatin1String("date"))
        return FieldType::Date;
    if (type == QLatin1String("datetime"))
        return FieldType::DateTime;
    if (type == QLatin1String("json"))
        return FieldType::Json;
    *ok = false;
    // Text is returned along with ok set to false, so the caller must look at ok to tell an
    // unknown type from a declared text.
    return FieldType::Text;
}

// Declaring a name again replaces its whole spec at the old position. Codes, expressions, matches
// and rights given earlier are lost with it, so qualifying calls belong after the last declaration
// of a field.
void CollectionSchema::addFields(const QString &specs, const QString &right, const QString &writeRight)
{
    const QStringList tokens = specs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        FieldSpec spec;
        spec.name = colon < 0 ? token : token.left(colon);
        bool ok = false;
        // "active:bool" splits into "active" and "bool"; "name" and "name:" both pass an empty
        // type, which selects the default by name.
        spec.type = parseType(spec.name, colon < 0 ? QString() : token.mid(colon + 1), &ok);
        // The assertion disappears in release builds, where a field with an unknown type is kept
        // as text.
        Q_ASSERT_X(ok, "CollectionSchema", qPrintable(QStringLiteral("unknown type in ") + token));
        spec.right = right;
        spec.writeRight = writeRight;
        const QString key = spec.name.toLower();
        if (const auto it = m_fieldIndex.constFind(key); it != m_fieldIndex.constEnd()) {
            // Declared again (a view repeating a field, a guarded field): the later word wins.
            m_fields[it.value()] = spec;
            continue;
        }
        // The size before the append is the position the new field will take, so these two lines
        // must keep their order.
        m_fieldIndex.insert(key, m_fields.size());
        m_fields.append(spec);
    }
}

CollectionSchema &CollectionSchema::rights(const QString &name)
{
    m_rights = name;
    return *this;
}

CollectionSchema &CollectionSchema::rightKey(const QString &key)
{
    m_fixedRight = key;
    return *this;
}

CollectionSchema &CollectionSchema::rightKey(const QString &action, const QString &key)
{
    m_actionRights.insert(action, key);
    return *this;
}

CollectionSchema &CollectionSchema::openToAll()
{
    // Clears the name that the constructor derived. A later rights() call sets a name again but
    // does not take the open flag back.
    m_rights.clear();
    m_openToAll = true;
    return *this;
}

CollectionSchema &CollectionSchema::attachmentRights(const QString &name)
{
    m_attachmentRights = name;
    return *this;
}

CollectionSchema &CollectionSchema::fields(const QString &specs)
{
    addFields(specs, {});
    return *this;
}

CollectionSchema &CollectionSchema::guarded(const QString &readRight, const QString &writeRight, const QString &specs)
{
    addFields(specs, readRight, writeRight);
    return *this;
}

CollectionSchema &CollectionSchema::sort(const QString &items)
{
    // Each call replaces the former order. "date||DESC, id" gives date descending, then id
    // ascending. DESC may be in either case but must follow the bars without a blank.
    m_sort.clear();
    for (const QString &item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QStringLiteral("||"));
        const bool descending = parts.size() > 1 && parts.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        m_sort.append({parts.first().trimmed(), descending});
    }
    return *this;
}

FieldSpec *CollectionSchema::declaredField(const QString &name, const char *what)
{
    const auto it = m_fieldIndex.constFind(name.toLower());
    Q_ASSERT_X(it != m_fieldIndex.constEnd(), "CollectionSchema",
               qPrintable(QStringLiteral("%1 for an undeclared field %2").arg(QLatin1String(what), name)));
    // The pointer leads into m_fields, so it is good only until another field is added. Without
    // assertions an undeclared name gives null, which callers have to check.
    return it == m_fieldIndex.constEnd() ? nullptr : &m_fields[it.value()];
}

CollectionSchema &CollectionSchema::codes(const QString &fieldName, const QString &pairs)
{
    FieldSpec *declared = declaredField(fieldName, "codes");
    if (!declared)
        return *this;
    FieldSpec &spec = *declared;
    // Splits at the first "=": "0=Open" maps "0" to "Open". Blanks separate the pairs, so a key
    // text cannot contain one.
    for (const QString &pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        Q_ASSERT_X(equals > 0 && equals < pair.size() - 1, "CollectionSchema", qPrintable(QStringLiteral("bad code ") + pair));
        if (equals > 0)
            spec.codes.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return *this;
}

CollectionSchema &CollectionSchema::keyedCodes(const QString &fieldName, const QString &pairs)
{
    codes(fieldName, pairs);
    // codes() does not hand back the field, so it is looked up again; an undeclared name leaves
    // everything unchanged.
    if (const auto it = m_fieldIndex.constFind(fieldName.toLower()); it != m_fieldIndex.constEnd())
        m_fields[it.value()].keyedWrites = true;
    return *this;
}

CollectionSchema &CollectionSchema::secrets(const QString &names, FieldSpec::Secret kind)
{
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // This resets the spec, so the type and secret kind must be set after it. Text is forced
        // because a name ending in "Id" would otherwise become an integer.
        fields(name);
        const auto it = m_fieldIndex.constFind(name.toLower());
        Q_ASSERT(it != m_fieldIndex.constEnd());
        FieldSpec &field = m_fields[it.value()];
        field.type = FieldType::Text;
        field.secret = kind;
        // Adds the visible flag beside the secret: "password" gets "hasPassword", true when the
        // column is neither null nor empty. The call may grow m_fields, so the field reference
        // must not be used after it.
        computed(secretFlagName(field.name) + QStringLiteral(":bool"),
                 QStringLiteral("(t.\"%1\" IS NOT NULL AND t.\"%1\" <> '')").arg(field.name));
    }
    return *this;
}

QString CollectionSchema::secretFlagName(const QString &field)
{
    // Only the first letter is raised and the rest stays as written, so "apiKey" becomes
    // "hasApiKey".
    return QStringLiteral("has") + field.left(1).toUpper() + field.mid(1);
}

CollectionSchema &CollectionSchema::computed(const QString &specText, const QString &expression, const QString &match)
{
    fields(specText);
    // Takes the name before the colon, so the text must hold exactly one spec; with several, this
    // lookup would not find the field and the expression would not be set.
    const QString name = specText.section(QLatin1Char(':'), 0, 0).toLower();
    if (const auto it = m_fieldIndex.constFind(name); it != m_fieldIndex.constEnd()) {
        m_fields[it.value()].expression = expression;
        m_fields[it.value()].match = match;
    }
    return *this;
}

CollectionSchema &CollectionSchema::equalityMatch(const QString &field, const QString &match)
{
    // An undeclared field is passed over silently here, without an assertion, and so it is in
    // callerOnlyMatch().
    if (const auto it = m_fieldIndex.constFind(field.toLower()); it != m_fieldIndex.constEnd())
        m_fields[it.value()].match = match;
    return *this;
}

CollectionSchema &CollectionSchema::callerOnlyMatch(const QString &field)
{
    if (const auto it = m_fieldIndex.constFind(field.toLower()); it != m_fieldIndex.constEnd())
        m_fields[it.value()].callerOnlyMatch = true;
    return *this;
}

CollectionSchema &CollectionSchema::index(const QString &fields)
{
    // Each call adds one more index; the names are not checked against the declared fields.
    m_indexes.append(fields.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return *this;
}

CollectionSchema &CollectionSchema::toOne(const QString &relation, const QString &target, const QString &key,
                                          const QString &targetKey)
{
    m_relations.append({relation, RelationSpec::Kind::ToOne, target, key, targetKey});
    // The key is added only when missing, since adding it again would wipe its type, rights and
    // codes. A new "truckId" becomes an integer by its name.
    if (!field(key))
        addFields(key, {});
    return *this;
}

CollectionSchema &CollectionSchema::relationNames(const QString &relation, const QString &fields)
{
    for (RelationSpec &spec : m_relations) {
        // The relation name is compared with case here, unlike in relation(). An unknown name or
        // another kind of relation changes nothing.
        if (spec.name == relation && spec.kind == RelationSpec::Kind::ToOne)
            spec.names = fields.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return *this;
}

CollectionSchema &CollectionSchema::toMany(const QString &relation, const QString &target, const QString &key)
{
    // No field is added for the key, unlike in toOne().
    m_relations.append({relation, RelationSpec::Kind::ToMany, target, key});
    return *this;
}

CollectionSchema &CollectionSchema::linked(const QString &relation, const QString &target, const QString &segment)
{
    // The segment takes the place that the other relation kinds fill with a key, so readers must
    // look at the kind before using it.
    m_relations.append({relation, RelationSpec::Kind::Link, target, segment});
    return *this;
}

CollectionSchema &CollectionSchema::lookup(const QString &fieldName, const QString &key, const QString &target,
                                           const QString &targetField)
{
    if (!field(key))
        addFields(key, {});
    addFields(fieldName, {});
    // The position is looked up after both additions, which may have grown the list. The field was
    // just declared, so it is found as long as fieldName is a bare name without type or blanks.
    FieldSpec &spec = m_fields[m_fieldIndex.value(fieldName.toLower())];
    spec.type = FieldType::Text;
    spec.lookupKey = key;
    spec.lookupCollection = target;
    spec.lookupField = targetField;
    return *this;
}

CollectionSchema &CollectionSchema::joined(const QString &fieldName, const QString &sources)
{
    QStringList parts;
    for (const QString &source : sources.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Sources must be declared already. Their names are kept in the declared spelling and in
        // the order given, which is the order of the joined texts.
        const FieldSpec *read = field(source);
        Q_ASSERT_X(read && read->isStored() && read->type == FieldType::Text, "CollectionSchema",
                   qPrintable(QStringLiteral("joined from no stored text ") + source));
        if (read)
            parts.append(read->name);
    }
    if (FieldSpec *spec = declaredField(fieldName, "joined"))
        spec->joinedFrom = parts;
    return *this;
}

CollectionSchema &CollectionSchema::wordsOf(const QString &first, const QString &rest, const QString &source)
{
    const FieldSpec *read = field(source);
    Q_ASSERT_X(read && read->isStored() && read->type == FieldType::Text, "CollectionSchema",
               qPrintable(QStringLiteral("words of no stored text ") + source));
    if (!read)
        return *this;
    // The name is copied out first, so the loop does not depend on a pointer into m_fields while
    // it edits entries there.
    const QString from = read->name;
    int part = 0;
    for (const QString &name : {first, rest}) {
        if (FieldSpec *spec = declaredField(name, "wordsOf")) {
            spec->wordsFrom = from;
            spec->wordsPart = part;
        }
        // Counts on even when a name is undeclared, so the first word is always part 0 and the
        // rest part 1.
        ++part;
    }
    return *this;
}

CollectionSchema &CollectionSchema::follows(const QString &fieldName, const QString &key, const QString &target,
                                            const QString &targetField)
{
    const FieldSpec *keyField = field(key);
    Q_ASSERT_X(keyField && keyField->isStored(), "CollectionSchema", qPrintable(QStringLiteral("a copy by no key ") + key));
    // The target field is looked up only once the key is found, so a missing key leaves the
    // declared field untouched.
    FieldSpec *declared = keyField ? declaredField(fieldName, "follows") : nullptr;
    if (!declared)
        return *this;
    FieldSpec &spec = *declared;
    spec.followKey = keyField->name;
    spec.followCollection = target;
    spec.followField = targetField;
    return *this;
}

CollectionSchema &CollectionSchema::sameAs(const QString &fieldName, const QString &source)
{
    const FieldSpec *read = field(source);
    Q_ASSERT_X(read && read->isStored(), "CollectionSchema", qPrintable(QStringLiteral("a copy of no stored field ") + source));
    if (!read || !read->isStored())
        return *this;
    // Copies the whole spec, so the new field takes over the source's type, codes and rights, and
    // a guarded source gives a guarded copy. Later changes to the source do not reach it. It must
    // be a copy by value, because the append below may move the list that read points into.
    FieldSpec spec = *read;
    spec.name = fieldName;
    spec.copyOf = read->name;
    const QString key = fieldName.toLower();
    if (const auto it = m_fieldIndex.constFind(key); it != m_fieldIndex.constEnd()) {
        m_fields[it.value()] = spec;
        return *this;
    }
    m_fieldIndex.insert(key, m_fields.size());
    m_fields.append(spec);
    return *this;
}

CollectionSchema &CollectionSchema::childOf(const QString &parent, const QString &key, const QString &segment)
{
    // There is one owning parent, and a second call replaces it; attachedTo() and madeFor() add to
    // a list instead.
    m_parent = parent;
    m_parentKey = key;
    m_parentSegment = segment;
    if (!field(key))
        addFields(key, {});
    return *this;
}

CollectionSchema &CollectionSchema::attachedTo(const QString &parent, const QString &key, const QString &segment)
{
    m_attachments.append({parent, key, segment, false});
    if (!field(key))
        addFields(key, {});
    return *this;
}

CollectionSchema &CollectionSchema::madeFor(const QString &parent, const QString &key, const QString &segment)
{
    // Differs from attachedTo() only in the last value, which marks the records as owned by the
    // parent.
    m_attachments.append({parent, key, segment, true});
    if (!field(key))
        addFields(key, {});
    return *this;
}

CollectionSchema &CollectionSchema::counterTabs(const QString &specs)
{
    m_counterTabs.clear();
    for (const QString &spec : specs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tab = spec.section(QLatin1Char(':'), 0, 0);
        // "files" gives the pair ("files", "files"), and "open:orders" gives ("open", "orders").
        const QString segment = spec.section(QLatin1Char(':'), 1);
        m_counterTabs.append({tab, segment.isEmpty() ? tab : segment});
    }
    return *this;
}

CollectionSchema &CollectionSchema::viewOf(const QString &base)
{
    // A non-empty base also makes the collection read-only and redirects storageTable(); the path
    // and the rights name stay its own.
    m_viewBase = base;
    return *this;
}

CollectionSchema &CollectionSchema::ignoreGuardedWrites()
{
    m_ignoreGuardedWrites = true;
    return *this;
}

CollectionSchema &CollectionSchema::stamped()
{
    m_stamped = true;
    return *this;
}

CollectionSchema &CollectionSchema::readOnly()
{
    m_readOnly = true;
    return *this;
}

CollectionSchema &CollectionSchema::alwaysRelated(const QString &relation)
{
    m_alwaysRelated.append(relation);
    return *this;
}

CollectionSchema &CollectionSchema::choicesOf(const QString &owners)
{
    // Owners add up over several calls into one list.
    m_choiceOwners.append(owners.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return *this;
}

CollectionSchema &CollectionSchema::namesFor(const QString &owners, const QString &fields)
{
    NameGrant grant{owners.split(QLatin1Char(' '), Qt::SkipEmptyParts), {}};
    for (const QString &name : fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const FieldSpec *spec = field(name);
        Q_ASSERT_X(spec, "CollectionSchema::namesFor", "a name field must be declared first");
        // Stores the declared spelling, whatever case the caller used; without assertions an
        // undeclared name is left out of the grant.
        if (spec)
            grant.fields.append(spec->name);
    }
    m_nameGrants.append(grant);
    return *this;
}

CollectionSchema &CollectionSchema::noExport()
{
    m_exportable = false;
    return *this;
}

CollectionSchema &CollectionSchema::listsOffThread()
{
    m_listsOffThread = true;
    return *this;
}

CollectionSchema &CollectionSchema::internal()
{
    m_internal = true;
    return *this;
}

CollectionSchema &CollectionSchema::idName(const QString &fieldName)
{
    m_idName = fieldName;
    return *this;
}

CollectionSchema &CollectionSchema::queryItem(const QString &item, const QString &fieldName)
{
    m_queryItems.append({item, fieldName});
    return *this;
}

CollectionSchema &CollectionSchema::queryHook(QueryHook hook)
{
    // Query hooks and counters add up, whereas the other hooks hold one function each and a later
    // call replaces it.
    m_queryHooks.append(std::move(hook));
    return *this;
}

CollectionSchema &CollectionSchema::extraData(ExtraDataHook hook)
{
    m_extraData = std::move(hook);
    return *this;
}

CollectionSchema &CollectionSchema::rowValues(RowHook hook)
{
    m_rowHook = std::move(hook);
    return *this;
}

CollectionSchema &CollectionSchema::annotations(AnnotationsHook hook)
{
    replaceAnnotations(std::move(hook));
    return *this;
}

// Can be const because only the slot behind the shared pointer changes. Copies of a schema share
// that slot, so a replacement made through one shows in all of them.
void CollectionSchema::replaceAnnotations(AnnotationsHook hook) const
{
    QMutexLocker lock(&m_annotations->mutex);
    m_annotations->hook = std::move(hook);
}

CollectionSchema::AnnotationsHook CollectionSchema::annotationsHook() const
{
    // Returns a copy taken under the lock, so the caller runs the hook without holding the mutex.
    // A list that took its copy before a replacement still finishes with the old hook.
    QMutexLocker lock(&m_annotations->mutex);
    return m_annotations->hook;
}

CollectionSchema &CollectionSchema::changed(ChangedHook hook)
{
    m_changed = std::move(hook);
    return *this;
}

CollectionSchema &CollectionSchema::checkWrite(WriteCheckHook hook)
{
    m_writeCheck = std::move(hook);
    return *this;
}

CollectionSchema &CollectionSchema::checkDelete(DeleteCheckHook hook)
{
    m_deleteCheck = std::move(hook);
    return *this;
}

CollectionSchema &CollectionSchema::counter(const QString &tab, CounterHook hook)
{
    m_counters.append({tab, std::move(hook)});
    return *this;
}

CollectionSchema &CollectionSchema::documentTypesOf(const QString &owner)
{
    m_documentOwner = owner;
    // Resets "name" and "hidden" if they were declared before, so anything that qualifies them has
    // to come after this call.
    addFields(QStringLiteral("name hidden:bool"), {});
    return *this;
}

const FieldSpec *CollectionSchema::field(const QString &name) const
{
    // The pointer refers to the list entry itself, so it should not be kept across further
    // declarations.
    const auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : &m_fields.at(it.value());
}

QList<FieldSpec> CollectionSchema::storedFields() const
{
    // Gives copies in declaration order, so changing them does not touch the schema.
    QList<FieldSpec> stored;
    for (const FieldSpec &spec : m_fields) {
        if (spec.isStored())
            stored.append(spec);
    }
    return stored;
}

const RelationSpec *CollectionSchema::relation(const QString &name) const
{
    for (const RelationSpec &relation : m_relations) {
        // Names are not kept unique when relations are added; with duplicates the first one
        // declared is returned.
        if (relation.name.compare(name, Qt::CaseInsensitive) == 0)
            return &relation;
    }
    return nullptr;
}

} // namespace standin
