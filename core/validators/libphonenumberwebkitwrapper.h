#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QQmlEngine;

// Phone number checks for native code, answered by libphonenumber-js running in a
// private script engine of its own. Calls are synchronous and GUI-thread only. When
// the library cannot be loaded every number reads as invalid and texts stay as given.
class LibphonenumberWebkitWrapper : public QObject
{
    Q_OBJECT
public:
    // Numbers without a country code are read in this region.
    static const QString kDefaultRegion;

    // The one wrapper of the process, created on first use as a child of the application.
    static LibphonenumberWebkitWrapper *instance();

    bool isValidNumber(const QString &phone) const;
    // "+1 201 555 0123" for a valid number; anything else comes back unchanged.
    QString formatInternational(const QString &phone) const;
    // "+12015550123", with "x" and the extension when asked; others unchanged.
    QString formatE164(const QString &phone, bool extensionEnabled) const;
    // The same for many numbers, in one call into the script engine; each answer
    // equals the single number's.
    QStringList formatInternational(const QStringList &phones) const;
    QStringList formatE164(const QStringList &phones, bool extensionEnabled) const;

private:
    explicit LibphonenumberWebkitWrapper(QObject *parent);

    // The library function's result; invalid when it threw or nothing is loaded.
    QVariant call(const char *function, const QVariant &argument) const;
    QVariant call(const char *function, const QVariant &first, const QVariant &second) const;
    // The answers of a list function for the numbers that need the library; the
    // others (empty ones, and those `unchanged` tells the library keeps as they are)
    // come back as given.
    QStringList callForEach(const char *function, const QStringList &phones, const QVariant &option,
                            bool (*unchanged)(const QString &)) const;

    QQmlEngine *m_engine = nullptr;
    QPointer<QObject> m_library;
};
