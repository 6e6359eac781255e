#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <functional>

// Date-times of the company's configured time zone (setting TimeZone).
// Date-times from the server are shown as that zone's wall clock labelled with the
// computer's zone (with the computer's offset before its change-over where its own
// clock skips or repeats that reading); date-times sent to the server are labelled
// with the company zone again. Stateless: pages use one object per engine, program code calls the static
// functions directly (also from worker threads while replies are parsed).
class DateHelper : public QObject
{
    Q_OBJECT
public:
    explicit DateHelper(QObject *parent = nullptr);

    // Now, as the configured zone's wall clock labelled with the computer's zone.
    Q_INVOKABLE static QDateTime currentServerDateTime();
    // The business date of today.
    Q_INVOKABLE static QDate currentServerDate();
    // The instant as timeZone's wall clock, written with the pattern.
    Q_INVOKABLE static QString formatDateTime(const QDateTime &date, const QString &format,
                                              const QTimeZone &timeZone);
    Q_INVOKABLE static QString formatDateTime(const QDateTime &date, const QString &format);

    // yyyy-MM-ddTHH:mm:ss with optional .zzz and optional Z or ±hh[:]mm.
    static bool isIsoDateTime(const QString &text);
    // The instant as the configured zone's wall clock, labelled with the computer's zone.
    static QDateTime toServerDateTime(const QDateTime &dateTime);
    // The same date and time, labelled with the configured zone.
    static QDateTime asServerDateTime(const QDateTime &dateTime);
    static bool isWholeMonth(QDate from, QDate to);
    static bool isWholeQuarter(QDate from, QDate to);
    // A load board's date-time with a US zone abbreviation ("CT", "ET"...): the text's
    // date and time are UTC and are shown in that zone; with another abbreviation the
    // date and time stay as written. Labelled with the computer's zone.
    static QDateTime parseServerDateTime(const QString &text, const QString &abbreviation);

    // The configured zone (UTC when the setting names no zone this machine knows).
    static QTimeZone serverTimeZone();
    // The zone of a parse abbreviation, an invalid zone when it has none.
    static QTimeZone abbreviationZone(const QString &abbreviation);

    // "yyyy-MM-ddTHH:mm:ss.zzz+hh:mm" with the offset of the date-time's own label,
    // always written out ("+00:00" for UTC); an empty text for an invalid date-time.
    static QString toIsoString(const QDateTime &dateTime);
    // A server's date-time text as the parsers deliver it, read and written by hand
    // (it runs for every date-time of every reply): the same text as
    // toIsoString(toServerDateTime(QDateTime::fromString(text, Qt::ISODateWithMs))).
    // False when the text is not of that form with a real date (years 1900 to 2999), a
    // real time and an offset of at most 14 hours, or when its wall clock falls on a day
    // the computer's zone changes its offset: the caller then converts it that way.
    static bool toServerIsoString(QByteArrayView text, QString &iso);

    // The source of the current UTC time; tests set a fixed one, nullptr restores the
    // system clock.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
};
