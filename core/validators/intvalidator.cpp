#include "core/validators/intvalidator.h"

IntValidator::IntValidator(QObject *parent)
    : QIntValidator(parent)
{
}

QValidator::State IntValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    if (input.size() == 1 && input.startsWith(QLatin1Char('-')) && bottom() < 0)
        return Intermediate;
    if (input.toDouble() > top())
        return Invalid;
    if (input.isEmpty())
        return Acceptable;
    return QIntValidator::validate(input, pos);
}

void IntValidator::fixup(QString &input) const
{
    input = input.trimmed();
    input.remove(QLatin1Char('+'));

    // Leading zeros go; a run of zeros alone keeps one, also behind a minus sign.
    const qsizetype start = input.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start >= input.size() || input.at(start) != QLatin1Char('0'))
        return;
    qsizetype zeros = 0;
    while (start + zeros < input.size() && input.at(start + zeros) == QLatin1Char('0'))
        ++zeros;
    input.remove(start, start + zeros < input.size() ? zeros : zeros - 1);
}
