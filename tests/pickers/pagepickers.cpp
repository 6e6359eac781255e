/*
 * Works out, from the QML documents in the application's resources, which look-up fields an editor
 * page offers and with what table, path, fields and filter conditions. QmlReader scans one
 * document's text into a flat list of objects, and Library finds documents by base name, keeps
 * them once read and layers what a look-up's type declares under what its use declares.
 * PagePickers::ofPage starts at a page's document, walks breadth-first through the documents it
 * names and turns the look-ups it meets into PagePicker entries; ofEditor and menuPages are the
 * ways in from an editor and from the main menu. Nothing is evaluated: values stay expression
 * text, and only plain string literals and JSON-style string arrays are resolved to data.
 */
#include "pagepickers.h"

#include "gui/models/edit/editmodel.h"
#include "gui/tools/catalogues/editfactory.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// The dot is left out on purpose: readers of dotted paths such as "anchors.fill" accept it
// themselves.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Whether a "/" after `previous` (the last character that is not blank) opens a
// regular expression rather than a division.
bool opensRegex(QChar previous)
{
    // A null character means nothing precedes the slash. Letters, digits, ")" and "]" are not in
    // the set, so "a / b" is a division while "(/b/" opens a regular expression.
    return previous.isNull() || QStringLiteral("(,=:[!&|?{};+-*%<>~^").contains(previous);
}

// Gives a null character when only blanks come before, which opensRegex takes as the start of the
// text.
QChar lastNonBlank(const QString &text, qsizetype before)
{
    for (qsizetype i = before - 1; i >= 0; --i) {
        if (!text.at(i).isSpace())
            return text.at(i);
    }
    return {};
}

// The index after the string, template text or regular expression that starts at
// `i`; i + 1 for any other character. A quoted string ends at its line's end at
// the latest.
qsizetype afterToken(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    const qsizetype n = text.size();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
        qsizetype j = i + 1;
        // Template text may span lines, so a line end stops only the two quoted kinds.
        while (j < n && text.at(j) != c && (c == QLatin1Char('`') || text.at(j) != QLatin1Char('\n'))) {
            // A backslash takes the next character with it, so the inner quote of "a\"b" does not
            // end the string.
            if (text.at(j) == QLatin1Char('\\'))
                ++j;
            ++j;
        }
        // After an unclosed string or a trailing backslash j can reach or pass n, so the result is
        // capped at the end of the text. For "ab" at index 0, j stops at 3 and the result is 4.
        return qMin(j + 1, n);
    }
    if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) != QLatin1Char('/') && text.at(i + 1) != QLatin1Char('*')
        && opensRegex(lastNonBlank(text, i))) {
        qsizetype j = i + 1;
        // Inside a character class a slash is an ordinary character: /[/]/ ends at its last slash,
        // not at the one between the brackets.
        bool inClass = false;
        while (j < n && text.at(j) != QLatin1Char('\n')) {
            const QChar d = text.at(j);
            if (d == QLatin1Char('\\'))
                ++j;
            else if (d == QLatin1Char('['))
                inClass = true;
            else if (d == QLatin1Char(']'))
                inClass = false;
            else if (d == QLatin1Char('/') && !inClass)
                break;
            ++j;
        }
        return qMin(j + 1, n);
    }
    return i + 1;
}

QString withoutComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text.at(i) == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('/')) {
            // Stops at the line end without dropping it, because readExpression relies on line
            // ends to find where a statement stops.
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (text.at(i) == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = end < 0 ? n : end + 2;
            out.append(QLatin1Char(' '));
            continue;
        }
        const qsizetype next = afterToken(text, i);
        out.append(QStringView(text).mid(i, next - i));
        i = next;
    }
    return out;
}

// The objects of one document: their types, ids, members' expressions and the
// objects given as member values or children.
struct QmlObject
{
    QString type; // its last segment ("SearchTextField" for "C.SearchTextField")
    QString id;
    // Member name to the unevaluated expression text. Grouped members keep their dotted name, such
    // as "anchors.fill".
    QHash<QString, QString> values;
    // Indexes into QmlReader::objects rather than pointers, since that list grows while it is
    // being filled and may move its elements.
    QHash<QString, int> objectValues;
    // Only the names of alias properties; what they point to is not kept.
    QSet<QString> aliases;
    QList<int> children;
};

// A recursive descent over the comment-free text with one shared cursor, m_pos. The whole document
// is read in the constructor, and the reading methods leave the cursor just after what they took,
// so the order of their calls matters.
class QmlReader
{
public:
    explicit QmlReader(const QString &text)
        : m_text(withoutComments(text))
    {
        // Must come before readObject, which would otherwise take "import" for the root's type.
        skipHeader();
        m_root = readObject();
    }

    const QString &text() const { return m_text; }
    // In the order in which the objects open, so an object comes before those nested in it: "Item
    // { Row {} Text {} }" gives 0, 1 and 2.
    QList<QmlObject> objects;
    QHash<QString, int> components; // inline component → its root object
    // -1 when the text after the header does not start with an object, so callers test it before
    // using it as an index.
    int root() const { return m_root; }

private:
    // Past the end this gives a null character, so comparisons with a bracket or colon simply fail
    // and need no bounds check of their own.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text.at(i) : QChar(); }

    // With newLines false the cursor stays on its line. That is needed where a line end may close
    // the member, as in "property int x" without a value.
    void skipBlanks(bool newLines = true)
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\n') ? !newLines : !c.isSpace())
                break;
            ++m_pos;
        }
    }

    void skipLine()
    {
        // Moves by whole tokens, so template text that spans lines is passed in one step instead
        // of being cut at its first line end.
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('\n'))
            m_pos = afterToken(m_text, m_pos);
    }

    void skipHeader()
    {
        forever {
            skipBlanks();
            const QStringView rest = QStringView(m_text).mid(m_pos);
            if (!rest.startsWith(u"import") && !rest.startsWith(u"pragma"))
                return;
            skipLine();
        }
    }

    // Takes a dotted path as one word. Where no word starts it returns an empty string and leaves
    // the cursor alone, which readMembers uses to detect text it can't name.
    QString readWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (isWordChar(m_text.at(m_pos)) || m_text.at(m_pos) == QLatin1Char('.')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // From an opening bracket to after its closing one.
    void skipBalanced()
    {
        // The three kinds of bracket share one counter. Brackets in strings don't count because
        // afterToken jumps over the string: in { a("}") } the depth runs 1, 2, 1, 0.
        int depth = 0;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
                --depth;
            m_pos = afterToken(m_text, m_pos);
            if (depth == 0)
                return;
        }
    }

    // Without a dot lastIndexOf gives -1, so the path is returned from 0, that is, whole.
    static QString lastSegment(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('.')) + 1); }

    // A value that is an object ("TableFilterModel { ... }") starts with a type.
    bool objectFollows() const
    {
        // Looks ahead with its own index; the cursor must not move, because the caller reads the
        // same text again as an object or as an expression.
        qsizetype i = m_pos;
        const qsizetype start = i;
        while (i < m_text.size() && (isWordChar(m_text.at(i)) || m_text.at(i) == QLatin1Char('.')))
            ++i;
        // The last segment decides: "C.TableFilterModel {" is an object, while "Qt.rgba(" has a
        // lower-case last segment and stays an expression.
        if (i == start || !lastSegment(m_text.mid(start, i - start)).front().isUpper())
            return false;
        while (i < m_text.size() && m_text.at(i).isSpace())
            ++i;
        return at(i) == QLatin1Char('{');
    }

    // An expression up to the end of its statement: a line end outside brackets
    // where the text neither goes on (an operator at the end) nor is continued (an
    // operator at the next line's start), a ";" or the enclosing object's "}".
    QString readExpression()
    {
        const qsizetype start = m_pos;
        int depth = 0;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // The ";" or "}" is left unread; readMembers needs the "}" to see that its object
            // ends.
            if (depth == 0 && (c == QLatin1Char(';') || c == QLatin1Char('}')))
                break;
            // Line ends inside brackets are ignored, which keeps a handler's multi-line "{ ... }"
            // block together as one expression.
            if (depth == 0 && c == QLatin1Char('\n')) {
                const QString sofar = m_text.mid(start, m_pos - start).trimmed();
                qsizetype next = m_pos;
                while (next < m_text.size() && m_text.at(next).isSpace())
                    ++next;
                // For "a ?" followed by a line "b : c", the text so far ends in "?", so the
                // expression goes on to the second line.
                const bool goesOn = !sofar.isEmpty()
                    && (QStringLiteral("?:+-*/%&|,=<>!(").contains(sofar.back()) || sofar.endsWith(QLatin1String("=>")));
                // The dot is included for call chains whose next line starts with ".name()".
                const bool continued = QStringLiteral("?:.+-*/%&|").contains(at(next));
                if (!sofar.isEmpty() && !goesOn && !continued)
                    break;
            }
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
                --depth;
            m_pos = afterToken(m_text, m_pos);
        }
        return m_text.mid(start, m_pos - start).trimmed();
    }

    // Reads the value after a member's colon. With store false a plain value or single object is
    // still consumed, so the cursor ends up right, but is not recorded under the name; readMembers
    // uses this for aliases.
    void readValue(int object, const QString &name, bool store)
    {
        skipBlanks();
        if (objectFollows()) {
            // Reading first and indexing objects afterwards matters: readObject appends to the
            // list, which may move its elements, so a reference taken earlier could dangle.
            const int value = readObject();
            if (store)
                objects[object].objectValues.insert(name, value);
            return;
        }
        // A list of objects ("extraContent: [ Item { ... }, Item { ... } ]"): its objects are the document's too.
        if (at(m_pos) == QLatin1Char('[')) {
            // Remembered so that a list of plain values, such as ["a", "b"], can be read again
            // from its bracket as an expression.
            const qsizetype open = m_pos;
            ++m_pos;
            skipBlanks();
            if (objectFollows()) {
                // Listed objects become children of the owner, and the member's name is not kept.
                // After a trailing comma readObject finds no type and returns -1, which is not
                // added.
                forever {
                    const int child = readObject();
                    if (child >= 0)
                        objects[object].children.append(child);
                    skipBlanks();
                    if (at(m_pos) != QLatin1Char(','))
                        break;
                    ++m_pos;
                    skipBlanks();
                }
                if (at(m_pos) == QLatin1Char(']'))
                    ++m_pos;
                return;
            }
            m_pos = open;
        }
        const QString expression = readExpression();
        if (store)
            objects[object].values.insert(name, expression);
    }

    // An object from its type to after its "}".
    int readObject()
    {
        // Without a "{" after the type the result is -1 and nothing is appended, but the cursor
        // has already moved past the word.
        const QString type = readWord();
        skipBlanks();
        if (at(m_pos) != QLatin1Char('{'))
            return -1;
        ++m_pos;
        // Taken before the members are read, since nested objects are appended during that time.
        const int index = int(objects.size());
        objects.append(QmlObject{lastSegment(type), {}, {}, {}, {}, {}});
        readMembers(index);
        return index;
    }

    // Takes one member per pass until the object's "}" or the end of the text. Keywords are tested
    // before the general "name:" and "Type {" forms, so that "property" or "function" is not taken
    // for a member's name.
    void readMembers(int object)
    {
        forever {
            skipBlanks();
            while (at(m_pos) == QLatin1Char(';') || at(m_pos) == QLatin1Char(',')) {
                ++m_pos;
                skipBlanks();
            }
            if (m_pos >= m_text.size())
                return;
            if (at(m_pos) == QLatin1Char('}')) {
                ++m_pos;
                return;
            }
            const qsizetype memberStart = m_pos;
            QString word = readWord();
            if (word.isEmpty()) {
                // The text starts with something other than a name, so the rest of the line is
                // dropped and reading resumes at the next member.
                skipLine();
                continue;
            }
            while (word == u"readonly" || word == u"required" || word == u"default") {
                // A loop, since several modifiers can stand before one "property".
                skipBlanks();
                word = readWord();
            }
            if (word == u"property") {
                skipBlanks();
                // readWord stops before "<", so for "list<Item> rows" the type argument still has
                // to be passed over before the name can be read.
                const QString type = readWord();
                if (at(m_pos) == QLatin1Char('<'))
                    m_pos = m_text.indexOf(QLatin1Char('>'), m_pos) + 1;
                skipBlanks();
                const QString name = readWord();
                skipBlanks(false);
                const bool alias = type == u"alias";
                if (alias)
                    objects[object].aliases.insert(name);
                if (at(m_pos) == QLatin1Char(':')) {
                    ++m_pos;
                    // An alias's target is consumed but not stored, so it can't be mistaken for a
                    // value such as a literal table name.
                    readValue(object, name, !alias);
                }
                continue;
            }
            if (word == u"signal") {
                skipBlanks(false);
                readWord();
                skipBlanks(false);
                if (at(m_pos) == QLatin1Char('('))
                    skipBalanced();
                continue;
            }
            if (word == u"function" || word == u"enum") {
                // Return type and parameters are passed over by going straight to the body's "{".
                // Without one, the rest of the text is skipped.
                const qsizetype open = m_text.indexOf(QLatin1Char('{'), m_pos);
                m_pos = open < 0 ? m_text.size() : open;
                skipBalanced();
                continue;
            }
            if (word == u"component") {
                skipBlanks();
                const QString name = readWord();
                skipBlanks();
                if (at(m_pos) == QLatin1Char(':'))
                    ++m_pos;
                skipBlanks();
                // The component's root joins the flat list but is not a child of the enclosing
                // object; it is reached through its name in components.
                components.insert(name, readObject());
                continue;
            }
            skipBlanks(false);
            if (at(m_pos) == QLatin1Char(':')) {
                ++m_pos;
                if (word == u"id") {
                    skipBlanks();
                    objects[object].id = readWord();
                } else {
                    readValue(object, word, true);
                }
                continue;
            }
            if (at(m_pos) == QLatin1Char('{')) {
                // Back to the type's first letter, because readObject reads the type itself.
                m_pos = memberStart;
                const int child = readObject();
                if (child >= 0)
                    objects[object].children.append(child);
                continue;
            }
            // "Behavior on x { ... }" and the like.
            const qsizetype afterWord = m_pos;
            skipBlanks(false);
            if (readWord() == u"on") {
                skipBlanks(false);
                readWord();
                skipBlanks();
                if (at(m_pos) == QLatin1Char('{')) {
                    // The body is skipped unread, so objects inside a "Behavior on x" block are
                    // not in the list.
                    skipBalanced();
                    continue;
                }
            }
            m_pos = afterWord;
            skipLine();
        }
    }

    QString m_text;
    qsizetype m_pos = 0;
    int m_root = -1;
};

// Succeeds only when the whole expression is one quoted string without a backslash. 'id' gives id,
// while a concatenation or a property name gives nullopt, which callers can tell from a literal
// that is empty.
std::optional<QString> stringLiteral(const QString &expression)
{
    static const QRegularExpression literal(QStringLiteral(R"re(^"([^"\\]*)"$|^'([^'\\]*)'$)re"));
    const QRegularExpressionMatch match = literal.match(expression);
    if (!match.hasMatch())
        return std::nullopt;
    // The group of the quote style that was not used is null, which shows which of the two holds
    // the text.
    return match.captured(1).isNull() ? match.captured(2) : match.captured(1);
}

// Parsed as JSON, so ["a", "b"] works while single-quoted elements give nullopt. One element that
// is not a string rejects the whole array rather than giving a partial list.
std::optional<QStringList> stringArray(const QString &expression)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(expression.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        list.append(value.toString());
    }
    return list;
}

struct QmlDocument
{
    QString path;
    std::unique_ptr<QmlReader> reader;
    QSet<QString> references; // the names of the documents it names
};

// A look-up as one object declares it, over what its type declares.
struct Declaration
{
    QHash<QString, QString> values;
    // Unset means that nothing was said about a filter, so inherited conditions stay. A set but
    // empty list replaces them with none.
    std::optional<QList<PagePickerCondition>> conditions;
    QStringList fieldChoices;

    // Lays a more specific declaration over this one, key by key; keys the other does not mention
    // keep their value.
    void override(const Declaration &other)
    {
        for (auto it = other.values.cbegin(); it != other.values.cend(); ++it)
            values.insert(it.key(), it.value());
        if (other.conditions)
            conditions = other.conditions;
        // Choices belong to the field expression they came from. A use that sets field: "name"
        // over a type with two choices must clear them, even though its own list is empty.
        if (other.values.contains(QStringLiteral("field")))
            fieldChoices = other.fieldChoices;
    }
};

class Library
{
public:
    static Library &instance()
    {
        // Built on the first call, so the resource tree is searched once and later calls share the
        // documents already read.
        static Library library;
        return library;
    }

    // The pointer stays owned by the library; callers only borrow it. A name without a resource
    // path or a file that can't be opened gives nullptr, and that failure is not remembered.
    const QmlDocument *document(const QString &name)
    {
        const auto found = m_documents.find(name);
        if (found != m_documents.end())
            return found->second.get();
        const QString path = m_paths.value(name);
        if (path.isEmpty())
            return nullptr;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        auto document = std::make_unique<QmlDocument>();
        document->path = path;
        document->reader = std::make_unique<QmlReader>(QString::fromUtf8(file.readAll()));
        // Documents used as a type are found here. The test against m_paths leaves out types that
        // have no document among the resources.
        for (const QmlObject &object : std::as_const(document->reader->objects)) {
            if (m_paths.contains(object.type))
                document->references.insert(object.type);
        }
        // Catches documents named only in a string, such as a loader's source: "parts/Foo.qml"
        // gives Foo.
        static const QRegularExpression named(QStringLiteral(R"((\w+)\.qml["'])"));
        for (const QRegularExpressionMatch &match : named.globalMatch(document->reader->text())) {
            if (m_paths.contains(match.captured(1)))
                document->references.insert(match.captured(1));
        }
        document->references.remove(name);
        return m_documents.emplace(name, std::move(document)).first->second.get();
    }

    // A type is a look-up if it is one of the two base types, if its document's root type is a
    // look-up, or if that root has an alias named "table". The answer is kept per type.
    bool isPickerType(const QString &type)
    {
        if (type == u"SearchTextField" || type == u"CompositeLocationSearchTextField")
            return true;
        const auto known = m_pickerTypes.constFind(type);
        if (known != m_pickerTypes.constEnd())
            return *known;
        // The provisional answer ends the recursion when a chain of root types leads back to this
        // one.
        m_pickerTypes.insert(type, false); // no cycles
        const QmlDocument *doc = document(type);
        bool picker = false;
        if (doc && doc->reader->root() >= 0) {
            const QmlObject &root = doc->reader->objects.at(doc->reader->root());
            picker = isPickerType(root.type) || root.aliases.contains(QStringLiteral("table"));
        }
        m_pickerTypes.insert(type, picker);
        return picker;
    }

    // What the document of `type` declares for every use of it.
    Declaration defaults(const QString &type)
    {
        const QmlDocument *doc = document(type);
        if (!doc || doc->reader->root() < 0 || type == u"SearchTextField")
            return {};
        const QmlObject &root = doc->reader->objects.at(doc->reader->root());
        // The root's own type is resolved first and this document's root laid over it, so in a
        // chain of types the one nearest to the use wins.
        Declaration declaration = defaults(root.type);
        declaration.override(declared(*doc, doc->reader->root()));
        return declaration;
    }

    // The use on the page comes last and so overrides whatever its type declares.
    Declaration merged(const QmlDocument &doc, int object)
    {
        Declaration declaration = defaults(doc.reader->objects.at(object).type);
        declaration.override(declared(doc, object));
        return declaration;
    }

    // Only shared components and edit pages are walked into from a page; references to documents
    // elsewhere are not followed. The starting page itself is not tested.
    static bool followed(const QString &path)
    {
        return path.startsWith(QLatin1String(":/qml/components/")) || path.startsWith(QLatin1String(":/qml/pages/edit/"));
    }

    // Where a base look-up's own documents lead (its table popup and dialogs) is no page's.
    static bool isLookUpItself(const QString &name)
    {
        return name == u"SearchTextField" || name == u"SearchTextFieldImpl" || name == u"CompositeLocationSearchTextField";
    }

private:
    Library()
    {
        QDirIterator it(QStringLiteral(":/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            m_paths.insert(QFileInfo(path).completeBaseName(), path);
        }
    }

    // The conditions of a filter model, one of the document's inline filter types among them.
    static QList<PagePickerCondition> conditionsOf(const QmlReader &reader, int model)
    {
        QList<PagePickerCondition> conditions;
        const int component = reader.components.value(reader.objects.at(model).type, -1);
        // The conditions of the inline type come first, then those added at its use: type F with
        // column a, used with column b, gives a, b. The test against model stops a type from
        // including itself.
        if (component >= 0 && component != model)
            conditions = conditionsOf(reader, component);
        for (const int child : reader.objects.at(model).children) {
            const QmlObject &column = reader.objects.at(child);
            if (column.type != u"TableFilterColumn")
                continue;
            PagePickerCondition condition;
            const QString name = column.values.value(QStringLiteral("name"));
            // A name chosen by an expression: the column it names when it applies.
            condition.name = stringLiteral(name).value_or(QString());
            // Takes the first string in quotes that is not empty: mode ? "a" : "b" gives a. A
            // literal name is already set and stays.
            static const QRegularExpression quoted(QStringLiteral(R"re("([^"]*)")re"));
            for (const QRegularExpressionMatch &match : quoted.globalMatch(name)) {
                if (condition.name.isEmpty())
                    condition.name = match.captured(1);
            }
            // These four stay as expression text, unlike the name, which is resolved.
            condition.operation = column.values.value(QStringLiteral("operation"));
            condition.condition = column.values.value(QStringLiteral("condition"));
            condition.groupOr = column.values.value(QStringLiteral("groupOr"));
            condition.value = column.values.value(QStringLiteral("value"));
            // A column whose name holds no quoted text, such as a bare property, can't be
            // attributed and is left out.
            if (!condition.name.isEmpty())
                conditions.append(condition);
        }
        return conditions;
    }

    static bool isFilterModel(const QmlReader &reader, const QString &type)
    {
        const int component = reader.components.value(type, -1);
        return type == u"TableFilterModel" || (component >= 0 && reader.objects.at(component).type == u"TableFilterModel");
    }

    // The first match wins. An empty id never matches, as objects without an id hold an empty one.
    static int objectWithId(const QmlReader &reader, const QString &id)
    {
        for (qsizetype i = 0; i < reader.objects.size(); ++i) {
            if (!id.isEmpty() && reader.objects.at(i).id == id)
                return int(i);
        }
        return -1;
    }

    // Only what this one object states itself; inheritance is added by defaults and merged.
    static Declaration declared(const QmlDocument &doc, int index)
    {
        const QmlReader &reader = *doc.reader;
        const QmlObject &object = reader.objects.at(index);
        Declaration declaration;
        for (const char *key : {"table", "path", "field", "idName", "extraFields", "suggestionsFields", "objectName"}) {
            const QString name = QString::fromLatin1(key);
            // An absent key must stay absent: inserting an empty value would override the
            // inherited one.
            if (object.values.contains(name))
                declaration.values.insert(name, object.values.value(name));
        }
        // The filter is either written in place as an object or given as the id of another object
        // in the same document.
        int model = object.objectValues.value(QStringLiteral("filterModel"), -1);
        if (model < 0 && object.values.contains(QStringLiteral("filterModel"))) {
            model = objectWithId(reader, object.values.value(QStringLiteral("filterModel")));
            // An expression that is no id here still replaces the type's filter, so the inherited
            // conditions are dropped instead of being kept by mistake.
            if (model < 0)
                declaration.conditions = QList<PagePickerCondition>();
        }
        if (model >= 0 && isFilterModel(reader, reader.objects.at(model).type))
            declaration.conditions = conditionsOf(reader, model);

        // "d.partFields[d.partMode]": one look-up per field the array names.
        static const QRegularExpression chosen(QStringLiteral(R"(^(\w+)\.(\w+)\[.*\]$)"));
        const QRegularExpressionMatch match = chosen.match(object.values.value(QStringLiteral("field")));
        if (match.hasMatch()) {
            const int holder = objectWithId(reader, match.captured(1));
            if (holder >= 0) {
                // With field "d.partFields[d.partMode]", the object with id d is searched for
                // partFields; if that holds ["a", "b"], both become choices, whatever partMode is.
                const auto choices = stringArray(reader.objects.at(holder).values.value(match.captured(2)));
                if (choices) {
                    declaration.fieldChoices = *choices;
                    // A field named for two modes would otherwise give two identical pickers.
                    declaration.fieldChoices.removeDuplicates();
                }
            }
        }
        return declaration;
    }

    QHash<QString, QString> m_paths; // base name → resource path (base names are unique)
    // A standard map because its values are move-only. The documents sit behind pointers, so those
    // handed out by document() survive a rehash.
    std::unordered_map<QString, std::unique_ptr<QmlDocument>> m_documents;
    QHash<QString, bool> m_pickerTypes;
};

// The base name of a page document, from its URL or its path.
QString pageName(const QString &document)
{
    // "/qml/Foo.qml" gives Foo, the form Library uses as its key.
    return QFileInfo(QUrl(document).path()).completeBaseName();
}

} // namespace

QList<PagePicker> PagePickers::ofEditor(const QString &editor)
{
    // Created without a parent, so the unique_ptr is the model's owner; it is needed only for its
    // view source.
    const std::unique_ptr<EditModel> model(EditFactory::model(editor, nullptr));
    if (!model)
        return {};
    QList<PagePicker> pickers = ofPage(model->viewSource());
    // ofPage fills in the page's name here; replace it with the key the caller asked for.
    for (PagePicker &picker : pickers)
        picker.editor = editor;
    return pickers;
}

QList<PagePickers::MenuPage> PagePickers::menuPages()
{
    QList<MenuPage> pages;
    const QmlDocument *main = Library::instance().document(QStringLiteral("MainPage"));
    if (!main)
        return pages;
    // Anchored at both ends: only an entry enabled by exactly one right is listed.
    // "Rights.hasRight(Rights.Foo)" gives Foo, while a combined condition does not match.
    static const QRegularExpression byRight(QStringLiteral(R"(^Rights\.hasRight\(Rights\.(\w+)\)$)"));
    // The list is flat, so entries nested in submenus or other objects are found without a walk
    // down the tree.
    for (const QmlObject &entry : std::as_const(main->reader->objects)) {
        const std::optional<QString> page = stringLiteral(entry.values.value(QStringLiteral("page")));
        const QRegularExpressionMatch right = byRight.match(entry.values.value(QStringLiteral("enabled")));
        if (entry.type == u"Entry" && page && right.hasMatch())
            pages.append({*page, right.captured(1)});
    }
    return pages;
}

QList<PagePicker> PagePickers::ofPage(const QString &pageDocument)
{
    Library &library = Library::instance();
    const QString page = pageName(pageDocument);
    QStringList queue{page};
    // Names are marked when queued, not when read, so documents that refer to each other are still
    // visited once.
    QSet<QString> seen{page};
    QList<PagePicker> pickers;
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        const QmlDocument *doc = library.document(name);
        if (!doc)
            continue;
        // A base look-up's references are not followed, but its own objects are still examined
        // below.
        if (!Library::isLookUpItself(name)) {
            // A QSet has no fixed order, so the order of pickers from different documents is not
            // something to rely on.
            for (const QString &reference : doc->references) {
                const QmlDocument *next = library.document(reference);
                if (next && Library::followed(next->path) && !seen.contains(reference)) {
                    seen.insert(reference);
                    queue.append(reference);
                }
            }
        }
        const QList<QmlObject> &objects = doc->reader->objects;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            if (!library.isPickerType(objects.at(i).type))
                continue;
            const Declaration declaration = library.merged(*doc, int(i));
            const std::optional<QString> table = stringLiteral(declaration.values.value(QStringLiteral("table")));
            // The table must be a literal. A look-up that leaves it open or computes it gives no
            // picker.
            if (!table || table->isEmpty())
                continue;
            PagePicker picker;
            picker.editor = page;
            picker.document = doc->path;
            picker.table = *table;
            picker.path = stringLiteral(declaration.values.value(QStringLiteral("path"))).value_or(QString());
            picker.idName = stringLiteral(declaration.values.value(QStringLiteral("idName"))).value_or(QStringLiteral("id"));
            picker.extraFields = stringArray(declaration.values.value(QStringLiteral("extraFields"))).value_or(QStringList());
            picker.suggestionsFields =
                stringArray(declaration.values.value(QStringLiteral("suggestionsFields"))).value_or(QStringList());
            // The difference between no statement and an empty filter ends here; both give an
            // empty list.
            picker.conditions = declaration.conditions.value_or(QList<PagePickerCondition>());
            const QString objectName = declaration.values.value(QStringLiteral("objectName"));
            QStringList fields = declaration.fieldChoices;
            if (fields.isEmpty()) {
                const QString field = declaration.values.value(QStringLiteral("field"));
                // Without a declared field the look-up shows its id column. A computed field that
                // gave no choices becomes empty and is skipped in the loop below.
                fields.append(field.isEmpty() ? picker.idName : stringLiteral(field).value_or(QString()));
            }
            // One picker per field. The same object is reused, so field and name are set anew
            // before each copy is appended.
            for (const QString &field : std::as_const(fields)) {
                if (field.isEmpty())
                    continue;
                picker.field = field;
                // An object name that is not a literal is used as its expression text, so the
                // picker still has a name.
                picker.name = objectName.isEmpty() ? picker.table + QLatin1Char('.') + field
                                                   : stringLiteral(objectName).value_or(objectName);
                // Keeps the choices of one look-up apart: object name "part" with fields a and b
                // gives part.a and part.b.
                if (fields.size() > 1)
                    picker.name += QLatin1Char('.') + field;
                pickers.append(picker);
            }
        }
    }
    return pickers;
}
