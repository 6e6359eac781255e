#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPageSize>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QQmlEngine;
class QTemporaryFile;

// Turns HTML pages into A4 PDF with the web engine, one job at a time: into a local
// file (the result is true when the file of that name was written) or into memory
// (the PDF bytes).
// Further requests wait in a queue; a job whose context object is destroyed while
// it waits is dropped without its callback. One printer per process.
class HtmlToPdfPrinter : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QVariant &result)>;

    static HtmlToPdfPrinter *instance();

    // done runs once, on context's thread, unless context is destroyed first.
    // pageSize is a QPageSize id.
    void print(const QByteArray &html, QObject *context, Done done, int orientation, const QUrl &fileUrl,
               int pageSize = QPageSize::A4);

    // HTML up to this size goes to the web view directly; larger pages through a
    // temporary file, written on the thread pool.
    static constexpr qsizetype kDirectLimit = 500000;

signals:
    void finished(QVariant result);

private:
    struct Job
    {
        QByteArray html;
        QPointer<QObject> context;
        Done done;
        int orientation = 0;
        QUrl fileUrl;
        int pageSize = QPageSize::A4;
    };

    explicit HtmlToPdfPrinter(QObject *parent);
    ~HtmlToPdfPrinter() override;

    void start(Job job);
    // Loads data (HTML, or the address of a local HTML file) in the page and prints it.
    void printPage(const QVariant &data, int orientation, const QVariant &target, int pageSize);
    void jobEnded();
    void dropJobsOf(QObject *context);

    std::unique_ptr<QQmlEngine> m_engine;
    QObject *m_document = nullptr;
    QList<Job> m_queue;
    std::unique_ptr<QTemporaryFile> m_htmlFile;
    QMetaObject::Connection m_doneConnection;
    bool m_busy = false;
    // Counts jobs, so that a page file written for an ended job is not printed.
    quint64 m_serial = 0;
};
