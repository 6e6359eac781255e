#include "gui/tools/documents/printhelper.h"

#include "gui/tools/documents/printengine.h"

PrintHelper::PrintHelper(QObject *parent)
    : QObject(parent)
    , m_printerAvailable(PrintEngine::instance()->printerAvailable())
{
}

void PrintHelper::setPrintEnabled(bool enabled)
{
    if (m_printEnabled == enabled)
        return;
    m_printEnabled = enabled;
    emit printEnabledChanged();
}

void PrintHelper::printFile(const QByteArray &fileData)
{
    setPrintEnabled(false);
    PrintEngine *engine = PrintEngine::instance();
    const uint task = engine->print(fileData);
    disconnect(engine, nullptr, this, nullptr);
    connect(engine, &PrintEngine::started, this, [this, task](uint taskId) {
        if (taskId == task)
            setPrintEnabled(true);
    });
    connect(engine, &PrintEngine::finished, this, [this, task](uint taskId, bool success) {
        if (taskId != task)
            return;
        setPrintEnabled(true);
        if (!success)
            emit error(tr("Printing failed!"));
    });
}

#include "moc_printhelper.cpp"
