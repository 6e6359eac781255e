#include "core/validators/doublevalidator.h"

DoubleValidator::DoubleValidator(QObject *parent)
    : QDoubleValidator(parent)
{
}

QValidator::State DoubleValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    if (input.size() == 1 && input.startsWith(QLatin1Char('-')) && bottom() < 0)
        return Intermediate;
    if (input.toDouble() > top())
        return Invalid;
    if (input.isEmpty())
        return Acceptable;
    return QDoubleValidator::validate(input, pos);
}

void DoubleValidator::fixup(QString &input) const
{
    input = input.trimmed();
    input.remove(QLatin1Char('+'));
}
