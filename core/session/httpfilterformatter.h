#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QJsonObject;

// Builds the JSON filter texts of list queries: a filter on one column with one
// operation, and the combination of several filters with "$and" or "$or". The server
// reads the texts exactly as written here (compact JSON, sorted keys). The object has
// no state; program code uses instance(), the pages the "HttpFilterFormatter" singleton.
class HttpFilterFormatter : public QObject
{
    Q_OBJECT

public:
    enum Operation {
        None = 0,
        Equal = 1,
        NotEqual = 2,
        GreaterThan = 3,
        LowerThan = 4,
        GreaterThanOrEqual = 5,
        LowerThanOrEqual = 6,
        StartsWith = 7,
        EndsWith = 8,
        Contains = 9,
        NotContains = 10,
        In = 11,
        NotIn = 12,
        IsNull = 13,
        IsNotNull = 14,
        Between = 15,
        NotBetween = 16,
        NoData = 17,
        NotEmpty = 18,
        EqualDateOnly = 19,
        NotEqualDateOnly = 20,
        GreaterThanDateOnly = 21,
        LowerThanDateOnly = 22,
        GreaterThanOrEqualDateOnly = 23,
        LowerThanOrEqualDateOnly = 24,
        InSql = 25,
        NotInSql = 26,
        SqlReplace = 27,
        EqualDateOnServer = 28,
        NotEqualDateOnServer = 29,
        GreaterThanDateOnServer = 30,
        LowerThanDateOnServer = 31,
        GreaterThanOrEqualDateOnServer = 32,
        LowerThanOrEqualDateOnServer = 33,
        ContainsFrom = 34,
    };
    Q_ENUM(Operation)

    enum Condition {
        And = 1,
        Or = 2,
    };
    Q_ENUM(Condition)

    explicit HttpFilterFormatter(QObject *parent = nullptr);

    static HttpFilterFormatter &instance();

    // An empty result means "no filter".
    Q_INVOKABLE QString formatColumnFilter(const QString &columnName, HttpFilterFormatter::Operation operation,
                                           const QVariant &firstValue = QVariant(),
                                           const QVariant &secondValue = QVariant()) const;
    // The operation as an SQL-like text ("=", "<>", "IN", "IS NULL"...); a column
    // written as DATE(column) compares dates only, on the server's date for NOW().
    Q_INVOKABLE QString formatColumnFilter(const QString &columnName, const QString &operation,
                                           const QVariant &firstValue = QVariant(),
                                           const QVariant &secondValue = QVariant()) const;

    Q_INVOKABLE QString formatCondition(HttpFilterFormatter::Condition condition, const QStringList &values) const;
    Q_INVOKABLE QString formatCondition(HttpFilterFormatter::Condition condition, const QVariant &values) const;

    Q_INVOKABLE bool isValidJSONString(const QString &json) const;

    // The message of a list's search that found nothing: the plain lead, escaped,
    // then the search's descriptions, our own markup around what the user typed.
    // The latest of them are kept, so that the message strip shows those alone as
    // styled text and any other text as the text it is.
    Q_INVOKABLE QString noResultMessage(const QString &lead, const QString &descriptions);
    Q_INVOKABLE bool isNoResultMessage(const QString &text) const;

    static Operation operationFromText(const QString &columnName, const QString &operation,
                                       const QVariant &firstValue, QString *column = nullptr);

private:
    static QJsonObject columnFilter(const QString &columnName, Operation operation, const QVariant &firstValue,
                                    const QVariant &secondValue);
    static QJsonObject combine(Condition condition, const QJsonObject &first, const QJsonObject &second);

    // The latest no-result messages made, newest last.
    QStringList m_noResultMessages;
};
