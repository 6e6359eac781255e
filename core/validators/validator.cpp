/*
 * Answers the whole-text question by running the subclass's validator on a scratch copy.
 */
#include "core/validators/validator.h"

Validator::Validator(QObject *parent)
    : QValidator(parent)
{
}

bool Validator::validate(const QString &text) const
{
    QString copy = text;
    int pos = 0;
    return validate(copy, pos) == Acceptable;
}

#include "moc_validator.cpp"
