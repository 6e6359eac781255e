#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QPainter>
#include <QPdfDocument>

#include <memory>

class PrinterProvider;
class QPrinter;
class QTemporaryFile;

// One document on its way to a printer: converted to PDF, opened, the printer
// chosen by the user, then drawn page by page (one page per turn of the event
// loop, so a long document keeps the windows responsive). A task deletes itself
// once it has ended or the user has rejected the dialog; its temporary file goes
// with it.
class PrintTask : public QObject
{
    Q_OBJECT
public:
    // Documents above this size are opened from a temporary file.
    static constexpr qsizetype kInMemoryLimit = 500000;

    PrintTask(uint taskId, std::shared_ptr<const PrinterProvider> provider, QObject *parent);
    ~PrintTask() override;

    uint taskId() const { return m_taskId; }
    // Converts fileData and carries the task on; call from the event loop.
    void start(const QByteArray &fileData);

signals:
    void started(uint taskId);
    void finished(uint taskId, bool success);

private:
    void open(const QByteArray &pdf);
    void opened();
    void printNextPage();
    void end(bool success);
    void release();

    const uint m_taskId;
    const std::shared_ptr<const PrinterProvider> m_provider;
    std::unique_ptr<QPrinter> m_printer;
    QBuffer m_buffer;
    QPdfDocument m_document;
    QTemporaryFile *m_file = nullptr;
    QPainter m_painter;
    int m_page = 0;
    bool m_opened = false;
    bool m_ended = false;
};
