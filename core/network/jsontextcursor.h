#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

// A cursor over JSON text for readers that take a few known values out of it
// without building a document. It reads only plain JSON: a text with escapes
// makes a read answer false, and the reader's caller then reads the document.
//
// Short texts repeat from value to value (names, colours, types): they are
// made once per cursor, by their bytes, so the bytes must outlive it.
class JsonTextCursor
{
protected:
    // Starts on json, past its leading spaces; false when it holds nothing else.
    bool start(QByteArrayView json);
    // Whether only spaces are left.
    bool atEnd();
    // Calls member(key) with the position at each member's value of the object
    // at the current position; false when a call is, or when the object is no
    // plain JSON.
    template<typename Member>
    bool readObject(Member member);
    // A text without escapes, past its closing quote; false for anything else.
    bool readRawText(QByteArrayView &raw);
    // A text without escapes; a value of another kind reads as no text.
    bool readText(QString &text);
    // Skips any value; false when it is no plain JSON.
    bool skipValue(int depth);
    bool skipString();
    void skipSpace();
    bool at(char c) const { return m_pos < m_size && m_data[m_pos] == c; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;

private:
    QHash<QByteArrayView, QString> m_shared;
};

template<typename Member>
bool JsonTextCursor::readObject(Member member)
{
    ++m_pos; // '{'
    skipSpace();
    if (at('}')) {
        ++m_pos;
        return true;
    }
    while (true) {
        QByteArrayView key;
        if (!readRawText(key))
            return false;
        skipSpace();
        if (!at(':'))
            return false;
        ++m_pos;
        skipSpace();
        if (!member(key))
            return false;
        skipSpace();
        if (at('}')) {
            ++m_pos;
            return true;
        }
        if (!at(','))
            return false;
        ++m_pos;
        skipSpace();
    }
}
