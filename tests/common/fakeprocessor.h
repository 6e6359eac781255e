#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// An accounting processor that fails with the errors it is given, without a
// server: it has no connection settings to load, so a run passes the gate at
// once. Counts the processors alive and notes the last call.
class FakeProcessor : public IQBProcessor
{
public:
    explicit FakeProcessor(const QStringList &errors = {})
        : m_answers(errors)
    {
        delete m_config;
        m_config = nullptr;
        ++alive;
    }
    ~FakeProcessor() override { --alive; }

    IQBProcessor *newInstance() const override { return new FakeProcessor(m_answers); }
    void removeItem(uint companyId, const QString &itemId) override
    {
        last = QStringLiteral("remove %1 %2").arg(companyId).arg(itemId);
        m_errors.append(m_answers);
        QTimer::singleShot(0, this, &IQBProcessor::finished);
    }

    static inline int alive = 0;
    static inline QString last;

protected:
    void loadData() override
    {
        last = QStringLiteral("process %1 %2").arg(companyId()).arg(ids().join(QLatin1Char(',')));
        m_errors.append(m_answers);
        emit initialized(0);
    }
    void processNext() override { emit finished(); }

private:
    QStringList m_answers;
};
