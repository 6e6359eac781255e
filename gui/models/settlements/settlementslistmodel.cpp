#include "gui/models/settlements/settlementslistmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/quickitems/dialogs/filesavedialog.h"

#include <QSaveFile>
#include <QUrl>

SettlementsListModel::SettlementsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("settlements"), parent)
{
}

void SettlementsListModel::initDownload(const QString &path)
{
    const QUrl url(path);
    m_folder = url.isLocalFile() ? url.toLocalFile() : path;
    ++m_run;
    m_errors.clear();
    m_cancelled = false;
    // The rows of the page loaded now: a reload during the run changes nothing of it.
    m_ids = listedIds();
    m_progressValue = 0;
    emit progressValueChanged();
    m_progressMaximum = int(m_ids.size());
    emit progressMaximumChanged();
    downloadNext(0);
}

QStringList SettlementsListModel::listedIds() const
{
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row)
        ids.append(rowId(row, true));
    return ids;
}

void SettlementsListModel::cancel()
{
    m_cancelled = true;
}

void SettlementsListModel::downloadNext(int row)
{
    if (m_cancelled || row >= m_ids.size()) {
        emit finished(m_errors.join(QLatin1Char('\n')));
        return;
    }
    const QString segment = DB::ForeignKey::pathSegment(m_ids.at(row));
    if (segment.isEmpty()) {
        HttpResult refused;
        refused.error = tr("The settlement id '%1' is not valid.").arg(m_ids.at(row));
        refused.status = -1;
        take(refused, row);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const quint64 run = m_run;
    connect(request, &HttpRequest::finished, this, [this, run, row](const HttpResult &result) {
        // A reply of a run that was cancelled or replaced goes nowhere.
        if (run == m_run && !m_cancelled)
            take(result, row);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

void SettlementsListModel::take(const HttpResult &result, int row)
{
    const QString name = QStringLiteral("Settlement_%1.pdf").arg(m_ids.at(row));
    if (!result.isSuccess()) {
        m_errors.append(result.errorString());
    } else {
        // The name never leaves the folder, whatever the id holds; an older file of
        // that name stays whole unless the new one is written completely.
        QSaveFile file(FileSaveDialog::safeFilePath(m_folder, name));
        const bool written = !result.data.isEmpty() && file.open(QIODevice::WriteOnly)
                             && file.write(result.data) == result.data.size() && file.commit();
        if (!written)
            m_errors.append(QStringLiteral("%1: %2").arg(name, tr("Could not write the file to selected directory!")));
    }
    ++m_progressValue;
    emit progressValueChanged();
    downloadNext(row + 1);
}
#include "moc_settlementslistmodel.cpp"
