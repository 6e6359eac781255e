#pragma once

#include "core/validators/validator.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <functional>
#include <optional>

// Dates, times and date-times typed month/day/year with a 24-hour clock. While the
// user types it inserts "/", ":" and the blank between date and time, may fill in
// the year, widens a two-digit year and knows "T" (today, optionally "T-3", "T10").
// The fix-up completes what it can when editing ends and clears what it cannot.
// Today is the company's business date.
class QDateTimeValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString formatString READ formatString WRITE setFormatString NOTIFY formatStringChanged)
    Q_PROPERTY(QDateTime minimumDate READ minimumDate WRITE setMinimumDate NOTIFY minimumDateChanged)
    Q_PROPERTY(QDateTime maximumDate READ maximumDate WRITE setMaximumDate NOTIFY maximumDateChanged)
    Q_PROPERTY(bool autoFillYear READ autoFillYear WRITE setAutoFillYear NOTIFY autoFillYearChanged)
public:
    enum Type { Date = 0, Time = 1, DateTime = 2 };
    Q_ENUM(Type)

    explicit QDateTimeValidator(Type type = DateTime, const QString &formatString = QStringLiteral("M/d/yyyy"),
                                QObject *parent = nullptr);

    // Every setter signals, also when the value does not change.
    Type type() const { return m_type; }
    void setType(Type type);
    QString formatString() const { return m_formatString; }
    void setFormatString(const QString &formatString);
    QDateTime minimumDate() const { return m_minimumDate; }
    void setMinimumDate(const QDateTime &minimumDate);
    QDateTime maximumDate() const { return m_maximumDate; }
    void setMaximumDate(const QDateTime &maximumDate);
    bool autoFillYear() const { return m_autoFillYear; }
    void setAutoFillYear(bool autoFillYear);

    using Validator::validate;
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Where "today" comes from; the company's business date unless a test sets another.
    using TodayProvider = std::function<QDate()>;
    void setTodayProvider(TodayProvider provider);

signals:
    void typeChanged();
    void formatStringChanged();
    void minimumDateChanged();
    void maximumDateChanged();
    void autoFillYearChanged();
    void accepted(const QString &input) const;

private:
    struct Patterns
    {
        std::optional<QRegularExpression> complete;
        std::optional<QRegularExpression> today;
        std::optional<QRegularExpression> month;
        std::optional<QRegularExpression> monthDay;
        std::optional<QRegularExpression> fullYear;
        std::optional<QRegularExpression> shortYear;
        std::optional<QRegularExpression> hour;
    };

    // A kind's expressions, made once: validators of the kind share them, compiled
    // at the first match of any of them.
    static const Patterns &patternsOf(Type type);

    void complete(QString &input, int &cursor) const;
    State limitsState(const QDateTime &value) const;
    bool parses(const QString &text) const;
    QDate today() const;
    QString todayText(int daysAhead) const;
    // The year filled in after a month and day: this year, the next one for a
    // January ("01") typed in December.
    int filledYear(const QString &monthDay) const;

    Type m_type = DateTime;
    QString m_formatString;
    QDateTime m_minimumDate;
    QDateTime m_maximumDate;
    bool m_autoFillYear = false;
    Patterns m_patterns;
    TodayProvider m_todayProvider;
    // Text length at the last Acceptable or Intermediate answer: completion only
    // runs while the text grows, so a deleted separator is not put back.
    mutable qsizetype m_lastLength = 0;
};
