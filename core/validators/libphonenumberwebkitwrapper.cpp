#include "core/validators/libphonenumberwebkitwrapper.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcPhoneNumbers, "tms.phonenumbers", QtInfoMsg)

const QString LibphonenumberWebkitWrapper::kDefaultRegion = QStringLiteral("US");

namespace {

// The same three functions the pages reach through the "LibPhoneNumber" singleton,
// on an object of our own (a singleton document cannot be created directly).
const char kLibraryDocument[] = R"(import QtQml
import "qrc:///qml/helpers/libphonenumber.js" as PhoneNumbers

QtObject {
    function isValidNumber(number, regionCode) {
        return PhoneNumbers.isValidNumber(number, regionCode)
    }
    function formatInternational(number) {
        return PhoneNumbers.formatInternational(number)
    }
    function formatE164(number, extensionEnabled) {
        return PhoneNumbers.formatE164(number, extensionEnabled)
    }
}
)";

} // namespace

LibphonenumberWebkitWrapper *LibphonenumberWebkitWrapper::instance()
{
    static LibphonenumberWebkitWrapper *const wrapper = new LibphonenumberWebkitWrapper(QCoreApplication::instance());
    return wrapper;
}

LibphonenumberWebkitWrapper::LibphonenumberWebkitWrapper(QObject *parent)
    : QObject(parent)
    , m_engine(new QQmlEngine(this))
{
    // A number the library cannot parse throws inside the script; that is an
    // answer ("not valid"), not something to print on every keystroke.
    m_engine->setOutputWarningsToStandardError(false);
    connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            qCDebug(lcPhoneNumbers) << warning.toString();
    });

    QQmlComponent component(m_engine);
    component.setData(kLibraryDocument, QUrl(QStringLiteral("qrc:///qml/libs/phonenumbers-native.qml")));
    QObject *library = component.create();
    if (!library) {
        qCWarning(lcPhoneNumbers) << "The phone number library could not be loaded:" << component.errorString();
        return;
    }
    library->setParent(this);
    m_library = library;
}

QVariant LibphonenumberWebkitWrapper::call(const char *function, const QVariant &argument) const
{
    QVariant result;
    if (!m_library
        || !QMetaObject::invokeMethod(m_library.data(), function, Qt::DirectConnection,
                                      Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument))) {
        return {};
    }
    return result;
}

QVariant LibphonenumberWebkitWrapper::call(const char *function, const QVariant &first, const QVariant &second) const
{
    QVariant result;
    if (!m_library
        || !QMetaObject::invokeMethod(m_library.data(), function, Qt::DirectConnection,
                                      Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, first),
                                      Q_ARG(QVariant, second))) {
        return {};
    }
    return result;
}

bool LibphonenumberWebkitWrapper::isValidNumber(const QString &phone) const
{
    return call("isValidNumber", phone, kDefaultRegion).toBool();
}

QString LibphonenumberWebkitWrapper::formatInternational(const QString &phone) const
{
    if (phone.isEmpty() || !isValidNumber(phone))
        return phone;
    const QVariant formatted = call("formatInternational", phone);
    return formatted.isValid() ? formatted.toString() : phone;
}

QString LibphonenumberWebkitWrapper::formatE164(const QString &phone, bool extensionEnabled) const
{
    if (phone.isEmpty() || !isValidNumber(phone))
        return phone;
    const QVariant formatted = call("formatE164", phone, extensionEnabled);
    return formatted.isValid() ? formatted.toString() : phone;
}

#include "moc_libphonenumberwebkitwrapper.cpp"
