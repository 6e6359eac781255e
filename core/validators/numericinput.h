#pragma once

#include <QValidator>

#include <optional>

class QString;

// What IntValidator and DoubleValidator do the same way to a number being typed.
namespace NumericInput {

// Trims the input and drops every "+".
void clean(QString &input);

// The state a cleaned input gets before the Qt validator judges it: Intermediate for a
// lone minus where negatives are allowed, Invalid above top, Acceptable when empty;
// nothing when the Qt validator decides.
std::optional<QValidator::State> earlyState(const QString &input, double bottom, double top);

} // namespace NumericInput
