#include "core/validators/ssnvalidator.h"

SsnValidator::SsnValidator(QObject *parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(^[\d]{3}-[\d]{2}-[\d]{4}$)")), parent)
{
}

QValidator::State SsnValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    // A cursor next to an inserted dash jumps over it while typing and stays
    // in front of it while deleting.
    if (pos == 4 || pos == 7)
        pos += m_lastLength < input.size() ? 1 : -1;
    m_lastLength = input.size();
    return QRegularExpressionValidator::validate(input, pos);
}

void SsnValidator::fixup(QString &input) const
{
    input.remove(QLatin1Char('-'));
    if (input.size() >= 4)
        input.insert(3, QLatin1Char('-'));
    if (input.size() >= 7)
        input.insert(6, QLatin1Char('-'));
}

#include "moc_ssnvalidator.cpp"
