/*
 * Gives an import its default behaviour and its dispatch by file name. load() first resets the
 * state through startLoad(), then hands the path to one of two virtual loaders. The defaults emit
 * loaded() or saved() at once, so a caller waiting for the signal still gets it.
 */
#include "gui/models/imports/importmodel.h"

ImportModel::ImportModel(QObject *parent)
    : QObject(parent)
{
}

ImportModel::ImportModel(const QString &viewSource, QObject *parent)
    : QObject(parent)
    , m_viewSource(viewSource)
{
}

void ImportModel::setProgress(int value)
{
    if (m_progress == value)
        return;
    m_progress = value;
    emit progressChanged();
}

void ImportModel::terminate()
{
    m_terminateRequested = true;
}

void ImportModel::load(const QString &fileSource)
{
    // Must precede the loader: startLoad() clears an earlier stop request, and overrides drop rows
    // that would otherwise mix with the new ones.
    startLoad();
    if (fileSource.toLower().endsWith(QLatin1String(".csv")))
        loadCsv(fileSource);
    else
        loadFile(fileSource);
}

void ImportModel::startLoad()
{
    m_terminateRequested = false;
}

void ImportModel::save()
{
    emit saved();
}

void ImportModel::loadCsv(const QString &fileSource)
{
    Q_UNUSED(fileSource)
    emit loaded();
}

void ImportModel::loadFile(const QString &fileSource)
{
    Q_UNUSED(fileSource)
    emit loaded();
}

void ImportModel::loadFromProvider(uint providerId)
{
    Q_UNUSED(providerId)
    emit loaded();
}

#include "moc_importmodel.cpp"
