#pragma once

#include <QObject>
#include <QString>

class ImportModel;

// Makes the import model of one import kind by its name ("ezpass_tolls",
// "tcs_fuel_cards", ...), compared whole and with its capitals; any other name,
// and a kind whose model is not built yet, gives null.
class ImportFactory : public QObject
{
    Q_OBJECT
public:
    explicit ImportFactory(QObject *parent = nullptr);

    // A new import model of the kind owned by parent, or null.
    Q_INVOKABLE ImportModel *model(const QString &name, QObject *parent) const;
    // A new parentless import model of the kind (the page engine owns it), or null.
    Q_INVOKABLE ImportModel *model(const QString &name) const { return model(name, nullptr); }
};
