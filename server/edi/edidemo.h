#pragma once

#include <QDateTime>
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
};

} // namespace standin
