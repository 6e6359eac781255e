/*
 * Works as a chain: fixup() rewrites the text, NumericInput settles the early cases, and
 * QIntValidator judges what remains.
 */
#include "core/validators/intvalidator.h"

#include "core/validators/numericinput.h"

IntValidator::IntValidator(QObject *parent)
    : QIntValidator(parent)
{
}

QValidator::State IntValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    if (const auto state = NumericInput::earlyState(input, bottom(), top()))
        return *state;
    return QIntValidator::validate(input, pos);
}

void IntValidator::fixup(QString &input) const
{
    NumericInput::clean(input);

    // Leading zeros go; a run of zeros alone keeps one, also behind a minus sign.
    const qsizetype start = input.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start >= input.size() || input.at(start) != QLatin1Char('0'))
        return;
    qsizetype zeros = 0;
    while (start + zeros < input.size() && input.at(start + zeros) == QLatin1Char('0'))
        ++zeros;
    // "-007" loses both zeros and becomes "-7"; in "-000" nothing follows the zeros, so one fewer
    // is removed and "-0" stays.
    input.remove(start, start + zeros < input.size() ? zeros : zeros - 1);
}

#include "moc_intvalidator.cpp"
