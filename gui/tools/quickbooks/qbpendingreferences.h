#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// References of an order's request to records the accounting package may not
// know yet. A pending reference names the record's kind and server id ("Part|12");
// "-1" marks one whose export gave no id; an empty or "-1" reference is missing.
class QBPendingReferences
{
public:
    // The kind before the first "|" and the id after it up to the next "|" (0 when
    // it is no whole number).
    static QString kindOf(const QString &reference);
    static uint idOf(const QString &reference);
    static bool isPending(const QString &reference) { return reference.contains(QLatin1Char('|')); }
    static bool isMissing(const QString &reference)
    {
        return reference.isEmpty() || reference == QLatin1String("-1");
    }

    // Walks the lines' pending references: an id 0 becomes "-1" (and is still asked
    // for); one of the kind becomes its link when links holds it, else its id is
    // listed (as decimal text, as often as it occurs).
    template<typename Line>
    static QStringList collectUnlinkedIds(QList<Line> &lines, QString Line::*reference, const QString &kind,
                                          const QHash<uint, QString> &links)
    {
        QStringList ids;
        for (Line &line : lines) {
            QString &value = line.*reference;
            if (!isPending(value))
                continue;
            const QString lineKind = kindOf(value);
            const uint id = idOf(value);
            if (id == 0)
                value = QStringLiteral("-1");
            if (lineKind != kind)
                continue;
            const auto link = links.constFind(id);
            if (link != links.constEnd())
                value = *link;
            else
                ids.append(QString::number(id));
        }
        return ids;
    }

    // Every pending reference of the kind becomes its link, or "-1" without one.
    template<typename Line>
    static void applyLinks(QList<Line> &lines, QString Line::*reference, const QString &kind,
                           const QHash<uint, QString> &links)
    {
        for (Line &line : lines) {
            QString &value = line.*reference;
            if (isPending(value) && kindOf(value) == kind)
                value = links.value(idOf(value), QStringLiteral("-1"));
        }
    }

    // The link of a pending reference of a single record (an order's vendor or
    // customer) once its export has run: "-1" when it gave none.
    static QString linked(const QHash<uint, QString> &links, uint id);
    // The lines of an export row's list ("parts", "items"); none for anything but a
    // list (a text would otherwise read as a list of its characters).
    static QVariantList rowLines(const QVariant &value);

    // Runs an export of the records first: a Processor child of owner exports the
    // ids of the company; once it has finished, done(processor) takes over its
    // errors and links on the next pass of the event loop and the processor is freed.
    template<typename Processor, typename Done>
    static void exportFirst(IQBProcessor *owner, uint companyId, const QStringList &ids, Done done)
    {
        auto *processor = new Processor(owner);
        QObject::connect(processor, &IQBProcessor::finished, owner, [processor, done] {
            done(*processor);
            processor->deleteLater();
        }, Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
        processor->process(companyId, ids);
    }
};
