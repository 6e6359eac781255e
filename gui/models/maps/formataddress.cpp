/*
 * Builds the line by collecting non-empty parts in a list and joining them last, so a missing part
 * leaves no stray comma.
 */
#include "gui/models/maps/formataddress.h"

#include <QStringList>

QString formatAddress(const QGeoAddress &address)
{
    QStringList parts;
    const auto add = [&parts](const QString &part) {
        if (!part.isEmpty())
            parts.append(part);
    };
    add(address.street());
    add(address.city());
    QStringList stateZip;
    if (!address.state().isEmpty())
        stateZip.append(address.state());
    if (!address.postalCode().isEmpty())
        stateZip.append(address.postalCode());
    // With neither state nor postal code the join is empty and `add` drops it.
    add(stateZip.join(QLatin1Char(' ')));
    add(address.country());
    return parts.join(QLatin1String(", "));
}
