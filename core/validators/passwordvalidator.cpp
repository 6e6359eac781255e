/*
 * Offers two separate checks of a new password. validate() judges the whole text and stores
 * nothing, while validateExtraFilters() stores one flag for each requirement and announces them
 * together with a single dataChanged().
 */
#include "core/validators/passwordvalidator.h"

#include <QRegularExpression>

PasswordValidator::PasswordValidator(QObject *parent)
    : Validator(parent)
{
}

QValidator::State PasswordValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    for (const QChar ch : std::as_const(input)) {
        // This must come before the patterns: their \W also matches blanks and would count one as
        // a special character.
        if (ch.isSpace() || ch.unicode() == 0 || ch.unicode() > 0xff)
            return Invalid;
    }

    // Each lookahead asks for one kind of character wherever it stands, so "Abcdef1_" passes with
    // exactly eight. An accented letter counts as special, because \W covers letters beyond ASCII.
    static const QRegularExpression strict(
        QStringLiteral(R"(^(?=.*[a-z])(?=.*[A-Z])(?=.*\d)(?=.*[\W_])[A-Za-z\d\W_]{8,}$)"));
    static const QRegularExpression partial(QStringLiteral(R"(^(?=.*[a-zA-Z\d\W_].*)[a-zA-Z\d\W_]{1,}$)"));
    if (strict.match(input).hasMatch())
        return Acceptable;
    if (input.isEmpty() || partial.match(input).hasMatch())
        return Intermediate;
    return Invalid;
}

void PasswordValidator::validateExtraFilters(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral(R"(\d)"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression special(QStringLiteral(R"([\W_])"));

    m_acceptableLength = text.size() >= kMinimumLength;
    m_acceptableDigits = digit.match(text).hasMatch();
    m_acceptableLetters = lower.match(text).hasMatch() && upper.match(text).hasMatch();
    m_acceptableSpecialCharacters = special.match(text).hasMatch();
    emit dataChanged();
}

#include "moc_passwordvalidator.cpp"
