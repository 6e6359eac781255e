#include "core/validators/libphonenumberwebkitwrapper.h"

#include <QCoreApplication>
#include <QHash>
#include <QJSValue>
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
    function formatInternationalList(numbers) {
        const formatted = []
        for (let i = 0; i < numbers.length; ++i)
            formatted.push(PhoneNumbers.formatInternational(numbers[i]))
        return formatted
    }
    function formatE164List(numbers, extensionEnabled) {
        const formatted = []
        for (let i = 0; i < numbers.length; ++i)
            formatted.push(PhoneNumbers.formatE164(numbers[i], extensionEnabled))
        return formatted
    }
}
)";

// "+1" and ten digits of a North American number (its area code never starts
// with 0 or 1, so the library strips no national prefix): whether valid or not,
// its E.164 form is the text itself.
bool isPlainNorthAmericanE164(const QString &phone)
{
    if (phone.size() != 12 || !phone.startsWith(QLatin1String("+1")) || phone.at(2) < u'2' || phone.at(2) > u'9')
        return false;
    for (qsizetype i = 3; i < phone.size(); ++i) {
        if (phone.at(i) < u'0' || phone.at(i) > u'9')
            return false;
    }
    return true;
}

constexpr qsizetype kPhonesPerCall = 100;

bool neverPlain(const QString &)
{
    return false;
}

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

QStringList LibphonenumberWebkitWrapper::callForEach(const char *function, const QStringList &phones,
                                                     const QVariant &option, bool (*unchanged)(const QString &)) const
{
    QStringList answers = phones;
    // A text met again in the same call is asked once (the answer depends only on
    // the text, the region and the option); its repeats take the first's answer.
    QVariantList asked;
    QList<qsizetype> at;
    QHash<QString, qsizetype> firstOf;
    QList<std::pair<qsizetype, qsizetype>> repeats; // (index in phones, index of the first)
    for (qsizetype i = 0; i < phones.size(); ++i) {
        const QString &phone = phones.at(i);
        if (phone.isEmpty() || unchanged(phone))
            continue;
        const auto known = firstOf.constFind(phone);
        if (known != firstOf.constEnd()) {
            repeats.append({i, known.value()});
            continue;
        }
        firstOf.insert(phone, i);
        asked.append(phone);
        at.append(i);
    }
    if (asked.isEmpty() || !m_library)
        return answers;
    // A page at a time: the script engine's collector then has little to walk.
    for (qsizetype from = 0; from < asked.size(); from += kPhonesPerCall) {
        const QVariantList some = asked.mid(from, kPhonesPerCall);
        QVariant result;
        const bool called = option.isValid()
                                ? QMetaObject::invokeMethod(m_library.data(), function, Qt::DirectConnection,
                                                            Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, some),
                                                            Q_ARG(QVariant, option))
                                : QMetaObject::invokeMethod(m_library.data(), function, Qt::DirectConnection,
                                                            Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, some));
        if (!called)
            break;
        if (result.metaType() == QMetaType::fromType<QJSValue>())
            result = result.value<QJSValue>().toVariant();
        const QVariantList formatted = result.toList();
        if (formatted.size() != some.size())
            continue;
        for (qsizetype i = 0; i < some.size(); ++i) {
            // A number the library could not read comes back as it was given.
            if (formatted.at(i).metaType() == QMetaType::fromType<QString>())
                answers[at.at(from + i)] = formatted.at(i).toString();
        }
    }
    for (const auto &[index, first] : std::as_const(repeats))
        answers[index] = answers.at(first);
    return answers;
}

QStringList LibphonenumberWebkitWrapper::formatInternational(const QStringList &phones) const
{
    return callForEach("formatInternationalList", phones, {}, neverPlain);
}

QStringList LibphonenumberWebkitWrapper::formatE164(const QStringList &phones, bool extensionEnabled) const
{
    return callForEach("formatE164List", phones, extensionEnabled, isPlainNorthAmericanE164);
}

#include "moc_libphonenumberwebkitwrapper.cpp"
