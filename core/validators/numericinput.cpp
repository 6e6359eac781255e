/*
 * Tidies a number being typed and decides the few cases that come before Qt's own validators.
 */
#include "core/validators/numericinput.h"

#include <QString>

namespace NumericInput {

void clean(QString &input)
{
    input = input.trimmed();
    input.remove(QLatin1Char('+'));
}

std::optional<QValidator::State> earlyState(const QString &input, double bottom, double top)
{
    if (input.size() == 1 && input.startsWith(QLatin1Char('-')) && bottom < 0)
        return QValidator::Intermediate;
    // Text that is no number reads as 0, so it passes unless top is negative.
    if (input.toDouble() > top)
        return QValidator::Invalid;
    if (input.isEmpty())
        return QValidator::Acceptable;
    return std::nullopt;
}

} // namespace NumericInput
