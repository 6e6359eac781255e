#include "gui/tools/documents/htmltopdfprinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace {

const QUrl kDocument(QStringLiteral("qrc:///qml/libs/htmltopdfprinter.qml"));

} // namespace

HtmlToPdfPrinter *HtmlToPdfPrinter::instance()
{
    static HtmlToPdfPrinter *const printer = new HtmlToPdfPrinter(QCoreApplication::instance());
    return printer;
}

HtmlToPdfPrinter::HtmlToPdfPrinter(QObject *parent)
    : QObject(parent)
    , m_engine(std::make_unique<QQmlEngine>())
{
    QQmlComponent component(m_engine.get(), kDocument);
    m_document = component.create();
    if (!m_document) {
        qWarning("HtmlToPdfPrinter: %s", qPrintable(component.errorString()));
        return;
    }
    m_document->setParent(this);
    connect(m_document, SIGNAL(finished(QVariant)), this, SIGNAL(finished(QVariant)));
}

HtmlToPdfPrinter::~HtmlToPdfPrinter()
{
    m_queue.clear();
    delete m_document;
    m_document = nullptr;
}

void HtmlToPdfPrinter::print(const QByteArray &html, QObject *context, Done done, int orientation,
                             const QUrl &fileUrl, int pageSize)
{
    Job job{html, context, std::move(done), orientation, fileUrl, pageSize};
    if (m_busy) {
        if (context)
            connect(context, &QObject::destroyed, this, &HtmlToPdfPrinter::dropJobsOf, Qt::UniqueConnection);
        m_queue.append(std::move(job));
        return;
    }
    start(std::move(job));
}

void HtmlToPdfPrinter::start(Job job)
{
    m_busy = true;
    disconnect(this, &HtmlToPdfPrinter::finished, nullptr, nullptr);
    const bool toFile = job.fileUrl.isLocalFile();
    if (job.context && job.done) {
        Done done = std::move(job.done);
        if (toFile) {
            // Written means the named file is there now, never a file of another name.
            const QString path = job.fileUrl.toLocalFile();
            const QFileInfo before(path);
            const QDateTime stamp = before.exists() ? before.lastModified() : QDateTime();
            const qint64 size = before.exists() ? before.size() : -1;
            connect(this, &HtmlToPdfPrinter::finished, job.context.data(),
                    [done, path, stamp, size](const QVariant &result) {
                        const QFileInfo after(path);
                        const bool renewed =
                            !stamp.isValid() || after.lastModified() != stamp || after.size() != size;
                        done(QVariant(result.toBool() && after.isFile() && renewed));
                    });
        } else {
            connect(this, &HtmlToPdfPrinter::finished, job.context.data(),
                    [done](const QVariant &result) { done(result); });
        }
    }
    connect(this, &HtmlToPdfPrinter::finished, this, &HtmlToPdfPrinter::jobEnded);
    if (job.context)
        connect(job.context.data(), &QObject::destroyed, this, &HtmlToPdfPrinter::dropJobsOf, Qt::UniqueConnection);

    if (!m_document) {
        QTimer::singleShot(0, this, [this, toFile] { emit finished(toFile ? QVariant(false) : QVariant(QString())); });
        return;
    }
    const QVariant target = toFile ? QVariant(job.fileUrl.toString()) : QVariant(QString());
    const int orientation = job.orientation;
    const int pageSize = job.pageSize;
    const quint64 serial = ++m_serial;
    if (job.html.size() <= kDirectLimit) {
        // Never inside print(): the page starts on the next pass of the event loop.
        QTimer::singleShot(0, this, [this, data = QVariant(job.html), orientation, target, pageSize] {
            printPage(data, orientation, target, pageSize);
        });
        return;
    }
    // A large page (a scanned image's is tens of megabytes) is written out on the
    // thread pool, so the window goes on while it is; the page loads from the file.
    QThread *home = thread();
    QPointer<HtmlToPdfPrinter> self(this);
    QThreadPool::globalInstance()->start([self, home, html = std::move(job.html), orientation, target, pageSize,
                                          serial] {
        auto file = std::make_unique<QTemporaryFile>(
            QStringLiteral("%1/%2.XXXXXX.html").arg(QDir::tempPath(), QCoreApplication::applicationName()));
        bool written = file->open() && file->write(html) == html.size();
        file->close();
        written = written && file->error() == QFile::NoError;
        file->moveToThread(home);
        QTemporaryFile *page = file.release();
        const bool posted = QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, page, written, orientation, target, pageSize, serial] {
                std::unique_ptr<QTemporaryFile> owned(page);
                if (!self || self->m_serial != serial || !self->m_busy)
                    return;
                if (!written) {
                    // As a page that does not load: no PDF.
                    emit self->finished(target.toString().isEmpty() ? QVariant(QString()) : QVariant(false));
                    return;
                }
                const QVariant data = QUrl::fromLocalFile(page->fileName()).toString();
                self->m_htmlFile = std::move(owned);
                self->printPage(data, orientation, target, pageSize);
            },
            Qt::QueuedConnection);
        if (!posted)
            delete page;
    });
}

void HtmlToPdfPrinter::printPage(const QVariant &data, int orientation, const QVariant &target, int pageSize)
{
    QMetaObject::invokeMethod(m_document, "printToPdf", Q_ARG(QVariant, data), Q_ARG(QVariant, orientation),
                              Q_ARG(QVariant, target), Q_ARG(QVariant, pageSize));
}

void HtmlToPdfPrinter::jobEnded()
{
    m_busy = false;
    m_htmlFile.reset();
    if (m_queue.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_queue.isEmpty())
            return;
        Job next = m_queue.takeFirst();
        print(next.html, next.context, std::move(next.done), next.orientation, next.fileUrl, next.pageSize);
    });
}

void HtmlToPdfPrinter::dropJobsOf(QObject *context)
{
    m_queue.removeIf([context](const Job &job) { return job.context.isNull() || job.context == context; });
}

#include "moc_htmltopdfprinter.cpp"
