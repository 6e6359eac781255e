#include "gui/quickitems/dialogs/filedialogbackend.h"

#include "gui/quickitems/dialogs/widgetfiledialogbackend.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

FileDialogBackend::Factory &factory()
{
    static FileDialogBackend::Factory instance;
    return instance;
}

} // namespace

FileDialogBackend *FileDialogBackend::create()
{
    if (factory())
        return factory()();
    // QFileDialog is a widget: it needs a QApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return new WidgetFileDialogBackend;
}

void FileDialogBackend::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

FileDialogBackend::FileDialogBackend(QObject *parent)
    : QObject(parent)
{
}

bool FileDialogBackend::showFor(const QQuickItem *item, const FileDialogOptions &options, Qt::WindowModality modality)
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (!options.windowTitle.isEmpty())
        flags |= Qt::WindowTitleHint;
    const QQuickItem *parentItem = item->parentItem();
    return show(options, flags, modality, parentItem ? parentItem->window() : nullptr);
}

#include "moc_filedialogbackend.cpp"
