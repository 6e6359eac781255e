#pragma once

#include <QObject>
#include <QString>

// Makes the import model of one import kind for the import window. Until the
// data-import subsystem is built every kind gives null, so the lists keep
// their Import button hidden.
class ImportFactory : public QObject
{
    Q_OBJECT
public:
    explicit ImportFactory(QObject *parent = nullptr);

    // A new parentless import model of the kind, or null.
    Q_INVOKABLE QObject *model(const QString &name) const;
};
