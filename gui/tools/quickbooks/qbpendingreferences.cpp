/*
 * Splits pending references such as "Part|12" and supplies the fallback values for links and row
 * lists.
 */
#include "gui/tools/quickbooks/qbpendingreferences.h"

QString QBPendingReferences::kindOf(const QString &reference)
{
    return reference.section(QLatin1Char('|'), 0, 0);
}

uint QBPendingReferences::idOf(const QString &reference)
{
    bool ok = false;
    const uint id = reference.section(QLatin1Char('|'), 1, 1).toUInt(&ok);
    // "Part|x" and a plain "Part" both give 0, which callers treat as no record.
    return ok ? id : 0;
}

QString QBPendingReferences::linked(const QHash<uint, QString> &links, uint id)
{
    return links.value(id, QStringLiteral("-1"));
}

QVariantList QBPendingReferences::rowLines(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}
