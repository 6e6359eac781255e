#pragma once

#include "gui/models/shop/categoriestreemodel.h"

// The category tree of a page shown one level at a time: the page steps down into
// a category with resetModel and back up with resetHeader. The invokables search
// the whole tree by "categoryId" whatever level is shown.
class CategoriesListModel : public CategoriesTreeModel
{
    Q_OBJECT

public:
    explicit CategoriesListModel(QObject *parent = nullptr);

    // Shows the sub-categories of the category (the first level for ""); a category
    // without sub-categories or an unknown id changes nothing.
    Q_INVOKABLE void resetModel(const QString &categoryId);
    // Shows the level that holds the category (the first level for "").
    Q_INVOKABLE void resetHeader(const QString &categoryId);
    // Whether the category has sub-categories.
    Q_INVOKABLE bool hasNext(const QString &categoryId) const;
};
