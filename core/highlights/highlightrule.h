#pragma once

#include <QString>

// One of the company's highlight rules: when a watched date or value becomes an early
// warning or a warning, in which colours, and who is notified.
struct HighlightRule
{
    QString name;
    // Thresholds: whole numbers in the unit of the rule (days, years, miles...); empty = not set.
    QString warnValue;
    QString earlyWarnValue;
    // User type numbers joined by ","; empty = nobody.
    QString notifyUserTypes;
    bool active = true;
    bool notification = false;
    QString warnColor;
    QString earlyWarnColor;
    QString failColor;

    friend bool operator==(const HighlightRule &a, const HighlightRule &b) = default;
};
