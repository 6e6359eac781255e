#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QStringList>
#include <QVariant>

// Reads a list page ({"items": [...], "total": ..., ...}) straight from the
// reply's bytes into rows, without building a document of its items: for a
// large page that document alone is several times the size of the reply.
// The rows are the ones HttpResultParser makes from the document. It reads
// plain JSON only; anything else (escapes in keys or \u escapes, keys that are
// not ASCII, a key twice in one object, control characters or non-characters
// in texts, deep nesting, numbers beyond 64 bits, a page that is no object)
// makes read() answer false, and the caller reads the document instead.
class ListReplyReader
{
public:
    explicit ListReplyReader(const QByteArray &bytes);

    // Checks the whole reply and finds the page's parts; false when the
    // caller must read the document.
    bool read();
    // The page's members other than "items", as a document.
    QJsonDocument page() const;
    // The field names the items give (HttpResultParser's discovery).
    QStringList fields() const;
    // Appends one row for each item, with the values of the fields.
    void appendRows(const QStringList &fields, QList<QVariantList> &rows);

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

    qsizetype skipSpace(qsizetype pos) const;
    qsizetype skipValue(qsizetype pos, int depth) const;
    qsizetype skipString(qsizetype pos, bool key) const;
    qsizetype skipNumber(qsizetype pos) const;
    qsizetype skipObject(qsizetype pos, int depth) const;
    qsizetype skipArray(qsizetype pos, int depth) const;
    // The end of a value in the checked reply.
    qsizetype skipChecked(qsizetype pos) const;
    // The members of a checked object, in the reply's order.
    void membersOf(Span object, Members &members) const;
    // The elements of a checked array.
    void elementsOf(Span array, QList<Span> &elements) const;
    char first(Span span) const { return m_data[span.begin]; }

    QVariant rowValue(Span span);
    QVariant objectValue(Span span, int depth);
    QVariant plainValue(Span span);
    QVariant scalarValue(Span span, bool convertDates);
    QString text(Span span);
    QVariant number(Span span) const;

    QByteArray m_bytes;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    QList<Span> m_items;
    QList<Span> m_pageMembers;
    // Texts and converted date-times repeat from row to row: each is made once.
    QHash<QByteArrayView, QString> m_texts;
    QHash<QByteArrayView, QVariant> m_dates;
};
