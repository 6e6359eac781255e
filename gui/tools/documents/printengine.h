#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class PrinterProvider;

// The process-wide print engine: print() takes a document's bytes (PDF, JPEG,
// PNG or BMP) and answers with a task id at once. started(taskId) tells that the
// document is ready and the printer dialog is about to open; finished(taskId,
// success) ends a task that printed or failed. A rejected dialog ends its task
// without a signal. Both signals come from the event loop, after print() returned.
class PrintEngine : public QObject
{
    Q_OBJECT
public:
    explicit PrintEngine(QObject *parent = nullptr);
    ~PrintEngine() override;

    // The installed engine, else one made on first use.
    static PrintEngine *instance();
    // Installs engine (not owned; null returns to the built-in one).
    static void setInstance(PrintEngine *engine);

    // Replaces where printers and the printer dialog come from (tests).
    void setPrinterProvider(std::shared_ptr<const PrinterProvider> provider);

    // The printers the provider lists, in its order.
    QStringList printerNames() const;
    // Whether the provider lists at least one printer.
    virtual bool printerAvailable() const;
    // Starts printing fileData; the task id counts up from 1.
    virtual uint print(const QByteArray &fileData);

signals:
    void started(uint taskId);
    void finished(uint taskId, bool success);

protected:
    uint nextTaskId() { return ++m_lastTaskId; }

private:
    std::shared_ptr<const PrinterProvider> m_provider;
    uint m_lastTaskId = 0;
};
