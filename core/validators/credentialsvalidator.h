#pragma once

#include <QValidator>

// Sign-in credentials: surrounding blanks are trimmed, blanks inside refused.
class CredentialsValidator : public QValidator
{
    Q_OBJECT
public:
    explicit CredentialsValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
