#pragma once

#include <QObject>
#include <QString>

class TableFilterModel;
class TableModel;

// The catalogue of every server list shown as a table: turns a table key such as
// "orders" into a ready model with its class, columns, active-only filter, page size,
// export mode and server path. Keeps no state; every call builds new objects.
class TablesFactory : public QObject
{
    Q_OBJECT
public:
    explicit TablesFactory(QObject *parent = nullptr);

    // The table of an exact key, or null (and nothing left behind) for any other text.
    // The model belongs to parent; without one the caller owns it. A filter model
    // without a parent becomes the model's child. A non-empty path replaces the
    // default server path, except for the tables whose path is fixed.
    Q_INVOKABLE static TableModel *model(const QString &name, TableFilterModel *filterModel = nullptr,
                                         const QString &path = QString(), QObject *parent = nullptr);
    // Whether the table of an exact key shows active rows only unless asked otherwise,
    // as its model will; false for any other text. Builds nothing.
    Q_INVOKABLE static bool activeOnly(const QString &name);
    // The form for controllers and models: no filter model, the default path.
    static TableModel *createModel(const QString &name, QObject *parent);
};
