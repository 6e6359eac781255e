#pragma once

#include <QString>

#include <functional>

class ListMenuItemsModel;
class QUrl;

// The saved recipient lists of the bulk e-mail and text pages: an INI file with
// the array "contacts", each entry holding the address under its own key
// ("Email", "Phone") and "Name". Failures are reported through the list's error.
namespace ContactListFile {

// Writes one entry per row; the file's other keys are dropped.
void save(ListMenuItemsModel *list, const QUrl &filePath, const QString &addressKey,
          const std::function<QString(int row)> &address, const std::function<QString(int row)> &name);
// Empties the list and hands each entry to add, stopping silently once the list
// holds capacity rows; a missing or unreadable file leaves the list as it was.
void open(ListMenuItemsModel *list, const QString &fileName, const QString &addressKey, int capacity,
          const std::function<void(const QString &address, const QString &name)> &add);

} // namespace ContactListFile
