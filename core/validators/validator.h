#pragma once

#include <QValidator>

// Base of the program's own text validators. Subclasses answer the Qt validator
// protocol; pages may also ask whether a whole text is acceptable.
class Validator : public QValidator
{
    Q_OBJECT
public:
    explicit Validator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override = 0;

    // True when the text is Acceptable; the caller's text is never rewritten.
    Q_INVOKABLE bool validate(const QString &text) const;

signals:
    void sigValid(bool valid) const;
};
