#pragma once

#include "core/accounting/iqbprocessor.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// An accounting processor that fails with the errors it is given; counts the
// processors alive.
class FakeProcessor : public IQBProcessor
{
public:
    explicit FakeProcessor(const QStringList &errors = {})
        : m_errors(errors)
    {
        ++alive;
    }
    ~FakeProcessor() override { --alive; }

    IQBProcessor *newInstance() const override { return new FakeProcessor(m_errors); }
    void removeItem(uint companyId, const QString &itemId) override
    {
        last = QStringLiteral("remove %1 %2").arg(companyId).arg(itemId);
        for (const QString &error : m_errors)
            addError(error);
        QTimer::singleShot(0, this, &IQBProcessor::finished);
    }

    static inline int alive = 0;
    static inline QString last;

protected:
    void run() override
    {
        last = QStringLiteral("process %1 %2").arg(companyId()).arg(ids().join(QLatin1Char(',')));
        for (const QString &error : m_errors)
            addError(error);
        QTimer::singleShot(0, this, &IQBProcessor::finished);
    }

private:
    QStringList m_errors;
};
