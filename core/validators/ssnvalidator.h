#pragma once

#include <QRegularExpressionValidator>

// Social security number field: digits are grouped 3-2-4 with dashes while typed.
class SsnValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    explicit SsnValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    // Length of the text at the previous keystroke: tells typing from deleting.
    mutable qsizetype m_lastLength = 0;
};
