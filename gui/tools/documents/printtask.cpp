#include "gui/tools/documents/printtask.h"

#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/printerprovider.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTemporaryFile>

namespace {

// Pages are drawn as pictures of at most this resolution: enough for paper,
// and an A4 page stays near 35 MB while it is drawn.
constexpr qreal kMaxDotsPerInch = 300;

} // namespace

PrintTask::PrintTask(uint taskId, std::shared_ptr<const PrinterProvider> provider, QObject *parent)
    : QObject(parent)
    , m_taskId(taskId)
    , m_provider(std::move(provider))
    , m_printer(m_provider->createPrinter())
{
    connect(&m_document, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        if (status == QPdfDocument::Status::Ready)
            opened();
        else if (status == QPdfDocument::Status::Error)
            end(false);
    });
}

PrintTask::~PrintTask()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PrintTask::start(const QByteArray &fileData)
{
    FileConverter::convertToPdf(fileData, this, [this](const QVariant &pdf) { open(pdf.toByteArray()); });
}

void PrintTask::open(const QByteArray &pdf)
{
    if (pdf.isEmpty() || !m_printer) {
        end(false);
        return;
    }
    if (pdf.size() > kInMemoryLimit) {
        m_file = new QTemporaryFile(QStringLiteral("%1/%2.XXXXXX.pdf").arg(QDir::tempPath(), QCoreApplication::applicationName()),
                                    this);
        if (!m_file->open() || m_file->write(pdf) != pdf.size()) {
            end(false);
            return;
        }
        m_file->close();
        m_document.load(m_file->fileName());
    } else {
        m_buffer.setData(pdf);
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }
    // A load that finished inside the call reports no status change on every version.
    if (m_document.status() == QPdfDocument::Status::Ready)
        opened();
    else if (m_document.status() == QPdfDocument::Status::Error)
        end(false);
}

void PrintTask::opened()
{
    if (m_opened || m_ended)
        return;
    m_opened = true;
    if (m_document.pageCount() < 1) {
        end(false);
        return;
    }
    emit started(m_taskId);
    // The dialog runs its own event loop; a rejected dialog is no failure.
    if (!m_provider->choosePrinter(m_printer.get())) {
        release();
        return;
    }
    if (!m_painter.begin(m_printer.get())) {
        end(false);
        return;
    }
    QMetaObject::invokeMethod(this, &PrintTask::printNextPage, Qt::QueuedConnection);
}

void PrintTask::printNextPage()
{
    if (m_ended)
        return;
    if (m_page > 0 && !m_printer->newPage()) {
        end(false);
        return;
    }
    const QRectF target = m_painter.viewport();
    const qreal dotsPerInch = qMin<qreal>(m_printer->resolution(), kMaxDotsPerInch);
    const QSize size = (m_document.pagePointSize(m_page) * dotsPerInch / 72.0).toSize();
    const QImage image = m_document.render(m_page, size);
    if (image.isNull() || target.isEmpty()) {
        end(false);
        return;
    }
    QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF place(target.topLeft() + QPointF((target.width() - fitted.width()) / 2, 0), fitted);
    m_painter.drawImage(place, image);
    if (++m_page < m_document.pageCount()) {
        QMetaObject::invokeMethod(this, &PrintTask::printNextPage, Qt::QueuedConnection);
        return;
    }
    end(m_painter.end());
}

void PrintTask::end(bool success)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_painter.isActive()) {
        // A job cut short is withdrawn rather than sent with missing pages.
        if (!success)
            m_printer->abort();
        m_painter.end();
    }
    emit finished(m_taskId, success);
    release();
}

void PrintTask::release()
{
    m_ended = true;
    m_printer.reset();
    deleteLater();
}

#include "moc_printtask.cpp"
