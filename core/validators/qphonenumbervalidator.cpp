/*
 * Rewrites a number the library finds valid into international form while extensions are off, then
 * judges the rewritten text, so the answer and the signal describe what the field now shows.
 */
#include "core/validators/qphonenumbervalidator.h"

#include "core/validators/libphonenumberwebkitwrapper.h"

#include <algorithm>

QPhoneNumberValidator::QPhoneNumberValidator(QObject *parent)
    : Validator(parent)
{
    // Load the library now rather than on the first keystroke.
    LibphonenumberWebkitWrapper::instance();
}

QValidator::State QPhoneNumberValidator::validate(QString &input, int &pos) const
{
    const qsizetype typedLength = input.size();
    if (!m_extentionEnabled && std::any_of(input.cbegin(), input.cend(), [](QChar ch) { return ch.isLetter(); }))
        return Invalid;

    const LibphonenumberWebkitWrapper *phoneNumbers = LibphonenumberWebkitWrapper::instance();
    if (!m_extentionEnabled && !input.isEmpty() && phoneNumbers->isValidNumber(input))
        input = phoneNumbers->formatInternational(input);
    // A valid number signals false and then true, so listeners must go by the last signal; text
    // refused for a letter signals nothing.
    emit sigValid(false);
    // Only text that formatting lengthened moves the cursor, to its end.
    if (input.size() > typedLength)
        pos = int(input.size());

    if (!input.isEmpty() && phoneNumbers->isValidNumber(input)) {
        emit sigValid(true);
        return Acceptable;
    }
    return Intermediate;
}

void QPhoneNumberValidator::fixup(QString &input) const
{
    const LibphonenumberWebkitWrapper *phoneNumbers = LibphonenumberWebkitWrapper::instance();
    if (!input.isEmpty() && !m_extentionEnabled && phoneNumbers->isValidNumber(input))
        input = phoneNumbers->formatInternational(input);
    emit sigValid(false);
}

#include "moc_qphonenumbervalidator.cpp"
