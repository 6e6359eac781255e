#pragma once

#include "core/validators/validator.h"

// New-password field: Latin-1 without blanks; Acceptable with at least eight
// characters holding a lower-case and an upper-case letter, a digit and a special
// character. validateExtraFilters() feeds the check list beside the field.
class PasswordValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(bool acceptableLength READ acceptableLength NOTIFY dataChanged)
    Q_PROPERTY(bool acceptableDigits READ acceptableDigits NOTIFY dataChanged)
    Q_PROPERTY(bool acceptableLetters READ acceptableLetters NOTIFY dataChanged)
    Q_PROPERTY(bool acceptableSpecialCharacters READ acceptableSpecialCharacters NOTIFY dataChanged)
public:
    static constexpr int kMinimumLength = 8;

    explicit PasswordValidator(QObject *parent = nullptr);

    using Validator::validate;
    State validate(QString &input, int &pos) const override;

    bool acceptableLength() const { return m_acceptableLength; }
    bool acceptableDigits() const { return m_acceptableDigits; }
    bool acceptableLetters() const { return m_acceptableLetters; }
    bool acceptableSpecialCharacters() const { return m_acceptableSpecialCharacters; }

    Q_INVOKABLE void validateExtraFilters(const QString &text);

signals:
    void dataChanged();

private:
    bool m_acceptableLength = false;
    bool m_acceptableDigits = false;
    bool m_acceptableLetters = false;
    bool m_acceptableSpecialCharacters = false;
};
