#pragma once

#include <QString>

class MultiComboBoxModel;

// Asks path ("drivers/groups", "trucks/groups") once and adds each row of the reply,
// in its order up to the first empty row, to list: the row's "name" as text, its
// "id" as value, unchecked; nothing is merged or sorted. A failed call adds nothing
// and says nothing; a list destroyed before the reply receives nothing.
void fillGroupList(MultiComboBoxModel *list, const QString &path);
