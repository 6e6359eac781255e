#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;

// The demo company's EDI partners: two providers, three partnerships, tenders in
// every state with their stops, and three tenders the partners still hold for
// the first fetch.
class EdiDemo
{
public:
    static void seed(const RecordStore &store, const QString &tenant, const QDateTime &now);
    // The values of a tender that asked for the load an order carries, as accepting
    // that tender makes the order: its rate, customer, places and windows.
    static QJsonObject askedFor(const QJsonObject &order);
};

} // namespace standin
