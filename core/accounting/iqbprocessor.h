#pragma once

#include <QObject>
#include <QStringList>

// The base of the processors that export one kind of record to the accounting
// package of an invoicing company. A record editor keeps one processor as the
// prototype of its kind and runs a fresh newInstance() for each action. A run
// ends with finished(); its error texts are in errors() by then.
class IQBProcessor : public QObject
{
    Q_OBJECT

public:
    // Which records a run or a list takes: those not yet linked to the accounting
    // package (New), those linked (Existing), both, or the invoices to complete.
    enum Type { None = 0, New = 1, Existing = 2, All = 3, CompleteOrder = 4 };
    Q_ENUM(Type)

    explicit IQBProcessor(QObject *parent = nullptr);

    // A new processor of the same class, without parent.
    virtual IQBProcessor *newInstance() const;
    // Exports the records to the package connected to companyId. Clears the
    // previous run's state; with no ids finished() comes at once.
    void process(uint companyId, const QStringList &ids);
    // Removes the record's link to the accounting package; the base only finishes.
    virtual void removeItem(uint companyId, const QString &itemId);

    uint companyId() const { return m_companyId; }
    QStringList ids() const { return m_ids; }
    // The error texts of the current run, oldest first.
    QStringList errors() const { return m_errors; }

signals:
    void finished();

protected:
    // The export of ids() to companyId(), ending with finished(). The base has
    // nothing to export and finishes on the next pass of the event loop.
    virtual void run();
    void addError(const QString &text) { m_errors.append(text); }

private:
    uint m_companyId = 0;
    QStringList m_ids;
    QStringList m_errors;
};
