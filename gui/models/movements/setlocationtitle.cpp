/*
 * Builds the address text on a copy of the location's address and writes that copy back only when
 * some text came out of it.
 */
#include "gui/models/movements/setlocationtitle.h"

#include "gui/models/maps/formataddress.h"

#include <QGeoAddress>
#include <QGeoLocation>

void setLocationTitle(QGeoLocation &location, const QString &name)
{
    QGeoAddress address = location.address();
    QString line = formatAddress(address).trimmed();
    if (line.isEmpty())
        line = (address.isTextGenerated() ? formatAddress(address) : address.text()).trimmed();
    const QString title = name.trimmed();
    QString text = line;
    if (!title.isEmpty()) {
        // With the name "Dock", a line already reading "Dock\nMain St" is kept, so a repeated call
        // does not stack the name.
        if (line.isEmpty())
            text = title;
        else if (line != title && !line.startsWith(title + QLatin1Char('\n')))
            text = title + QLatin1Char('\n') + line;
    }
    if (text.isEmpty())
        return;
    address.setText(text);
    location.setAddress(address);
}
