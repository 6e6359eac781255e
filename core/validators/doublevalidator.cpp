/*
 * Cleans the typed text in place, lets NumericInput settle the early cases and passes only the
 * rest to QDoubleValidator, which therefore never sees an empty text.
 */
#include "core/validators/doublevalidator.h"

#include "core/validators/numericinput.h"

DoubleValidator::DoubleValidator(QObject *parent)
    : QDoubleValidator(parent)
{
}

QValidator::State DoubleValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    if (const auto state = NumericInput::earlyState(input, bottom(), top()))
        return *state;
    return QDoubleValidator::validate(input, pos);
}

void DoubleValidator::fixup(QString &input) const
{
    NumericInput::clean(input);
}

#include "moc_doublevalidator.cpp"
