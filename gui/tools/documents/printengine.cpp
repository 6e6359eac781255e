#include "gui/tools/documents/printengine.h"

#include "gui/tools/documents/printerprovider.h"
#include "gui/tools/documents/printtask.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<PrintEngine> &installed()
{
    static QPointer<PrintEngine> engine;
    return engine;
}

} // namespace

PrintEngine::PrintEngine(QObject *parent)
    : QObject(parent)
    , m_provider(std::make_shared<PrinterProvider>())
{
}

PrintEngine::~PrintEngine() = default;

PrintEngine *PrintEngine::instance()
{
    if (installed())
        return installed();
    static PrintEngine *builtIn = new PrintEngine(QCoreApplication::instance());
    return builtIn;
}

void PrintEngine::setInstance(PrintEngine *engine)
{
    installed() = engine;
}

void PrintEngine::setPrinterProvider(std::shared_ptr<const PrinterProvider> provider)
{
    if (provider)
        m_provider = std::move(provider);
}

QStringList PrintEngine::printerNames() const
{
    return m_provider->printerNames();
}

bool PrintEngine::printerAvailable() const
{
    return !m_provider->printerNames().isEmpty();
}

uint PrintEngine::print(const QByteArray &fileData)
{
    const uint taskId = nextTaskId();
    auto *task = new PrintTask(taskId, m_provider, this);
    connect(task, &PrintTask::started, this, &PrintEngine::started);
    connect(task, &PrintTask::finished, this, &PrintEngine::finished);
    // Carried on from the event loop, so that a caller that connects to the signals
    // after receiving the id hears about the task even when the conversion answers at once.
    QMetaObject::invokeMethod(task, [task, fileData] { task->start(fileData); }, Qt::QueuedConnection);
    return taskId;
}

#include "moc_printengine.cpp"
