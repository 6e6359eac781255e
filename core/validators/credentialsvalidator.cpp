/*
 * Accepts text without inner blanks after trimming it in place, so validate() may change the
 * field's text. Empty text is Acceptable, since the pattern also matches nothing.
 */
#include "core/validators/credentialsvalidator.h"

#include <QRegularExpression>

CredentialsValidator::CredentialsValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State CredentialsValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    static const QRegularExpression noBlanks(QRegularExpression::anchoredPattern(QStringLiteral(R"(\S*)")));
    fixup(input);
    return noBlanks.match(input).hasMatch() ? Acceptable : Invalid;
}

void CredentialsValidator::fixup(QString &input) const
{
    input = input.trimmed();
}

#include "moc_credentialsvalidator.cpp"
