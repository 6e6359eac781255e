/*
 * Stores a recipient list as an INI array and reads it back. Neither direction knows what an
 * address is: save asks the callbacks for the address and name of each row, and open passes each
 * stored pair to add, which is expected to append the row. Both need the same addressKey, or the
 * addresses come back empty.
 */
#include "gui/models/messaging/contactlistfile.h"

#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace ContactListFile {
namespace {

const QString kArray = QStringLiteral("contacts");
const QString kName = QStringLiteral("Name");

QString tr(const char *text)
{
    return QCoreApplication::translate("ContactListFile", text);
}

} // namespace

void save(ListMenuItemsModel *list, const QUrl &filePath, const QString &addressKey,
          const std::function<QString(int row)> &address, const std::function<QString(int row)> &name)
{
    const QString path = filePath.isLocalFile() ? filePath.toLocalFile() : filePath.toString();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    // Without this, saving 2 rows over a file of 5 would leave the keys of entries 3 to 5 behind.
    settings.clear();
    settings.beginWriteArray(kArray);
    for (int row = 0; row < list->rowCount(); ++row) {
        settings.setArrayIndex(row);
        settings.setValue(addressKey, address(row));
        settings.setValue(kName, name(row));
    }
    settings.endArray();
    // Writes now, so that the status below covers the write itself and not just the parsing.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        emit list->error(tr("Can not write file '%1'").arg(path));
}

void open(ListMenuItemsModel *list, const QString &fileName, const QString &addressKey, int capacity,
          const std::function<void(const QString &address, const QString &name)> &add)
{
    if (fileName.isEmpty())
        return;
    const QFileInfo info(fileName);
    QSettings settings(fileName, QSettings::IniFormat);
    // QSettings reports no error for a missing file, hence the checks on info. All of them come
    // before the list is emptied.
    if (!info.isFile() || !info.isReadable() || settings.status() != QSettings::NoError) {
        emit list->error(tr("Can not open file '%1'").arg(fileName));
        return;
    }
    list->clearEverything();
    const int size = settings.beginReadArray(kArray);
    // The limit counts rows, not entries read, so an entry that add skips takes no room.
    for (int i = 0; i < size && list->rowCount() < capacity; ++i) {
        settings.setArrayIndex(i);
        add(settings.value(addressKey).toString(), settings.value(kName).toString());
    }
    settings.endArray();
}

} // namespace ContactListFile
