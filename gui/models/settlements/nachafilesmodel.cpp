/*
 * Generates payment files through a server job and downloads a chosen one to disk. loadModel()
 * empties the list and posts the ids, generated() fills the list from the reply, and
 * downloadFile() with downloaded() fetches one address and saves it. m_request marks the running
 * generation and is what cancel() and a repeated loadModel() act on. Generation and download share
 * the finished signal: a generation without errors ends in an empty text, while a successful
 * download emits nothing.
 */
#include "gui/models/settlements/nachafilesmodel.h"

#include "core/network/httprequest.h"
#include "gui/quickitems/dialogs/filesavedialog.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

NachaFilesModel::NachaFilesModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

NachaFilesModel::~NachaFilesModel() = default;

int NachaFilesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is a row, has no children.
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant NachaFilesModel::data(const QModelIndex &index, int role) const
{
    // A valid index has no negative row, so only the upper bound needs a check; it catches an
    // index kept from before the list shrank.
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    switch (role) {
    case NameRole: return m_files.at(index.row()).name;
    case UrlRole: return m_files.at(index.row()).url;
    default: return {};
    }
}

QHash<int, QByteArray> NachaFilesModel::roleNames() const
{
    return {{NameRole, "name"}, {UrlRole, "url"}};
}

void NachaFilesModel::loadModel(const QStringList &settlementsList)
{
    if (settlementsList.isEmpty())
        return;
    // A generation still running is superseded: its job is cancelled and its answer dropped.
    if (m_request)
        m_request->cancelJob(true);
    // The old rows go before the request is sent, so a failed generation leaves an empty list and
    // not the files of an earlier selection.
    beginResetModel();
    m_files.clear();
    endResetModel();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    m_request = request;
    connect(request, &HttpRequest::finished, this, &NachaFilesModel::generated, Qt::QueuedConnection);
    connect(request, &HttpRequest::jobProgressChanged, this, &NachaFilesModel::progressChanged);
    request->post(QStringLiteral("settlements/generate-nacha"), HttpParams{{QStringLiteral("ids"), settlementsList}});
}

void NachaFilesModel::generated(const HttpResult &result)
{
    m_request.clear();
    // The list is not touched here; loadModel() has already emptied it.
    if (!result.isSuccess()) {
        emit finished(result.errorString());
        return;
    }
    const QVariantMap answer = result.firstRow();
    QStringList errors;
    const QVariant files = answer.value(QStringLiteral("files"));
    beginResetModel();
    m_files.clear();
    // A reply without a list under "files" is reported as an error, while an empty list is
    // accepted and gives no rows.
    if (files.typeId() != QMetaType::QVariantList) {
        errors.append(tr("The server's answer lists no NACHA files."));
    } else {
        for (const QVariant &entry : files.toList()) {
            // One unreadable entry does not discard the rest: with three entries of which one is
            // not a map, two rows are listed and finished carries one message for the third.
            if (entry.typeId() != QMetaType::QVariantMap) {
                errors.append(tr("The server's answer holds a NACHA file that could not be read."));
                continue;
            }
            const QVariantMap file = entry.toMap();
            m_files.append({file.value(QStringLiteral("invoicingCompany")).toString(),
                            file.value(QStringLiteral("url")).toString()});
        }
    }
    endResetModel();
    // The server's own messages follow those found while reading, one to a line. Files and errors
    // can come together, so a non-empty text does not mean an empty list.
    errors += answer.value(QStringLiteral("errors")).toStringList();
    emit finished(errors.join(QLatin1Char('\n')));
}

void NachaFilesModel::cancel()
{
    if (!m_request)
        return;
    // The member is cleared before the job is cancelled, so code that runs during cancelJob()
    // already sees no running generation.
    HttpRequest *request = m_request;
    m_request.clear();
    request->cancelJob(true);
}

void NachaFilesModel::downloadFile(const QString &url, const QUrl &saveTo)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // Checked before anything is sent: an empty or relative address has no host, and schemes such
    // as file or ftp are refused.
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        emit finished(tr("The NACHA file has no download address."));
        return;
    }
    const QFileInfo chosen(saveTo.toLocalFile());
    const QString target = saveTo.isLocalFile() ? FileSaveDialog::safeFilePath(chosen.path(), chosen.fileName()) : QString();
    if (target.isEmpty() || chosen.fileName().isEmpty()) {
        emit finished(tr("Choose a file to save the NACHA file in."));
        return;
    }
    // The address is the credential: no service headers, no sign-in, nothing cached.
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, target] { downloaded(reply, target); }, Qt::QueuedConnection);
}

void NachaFilesModel::downloaded(QNetworkReply *reply, const QString &target)
{
    // Deletion waits for the event loop, so the reply can still be read below, and every early
    // return is covered.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is 0 when no HTTP answer came at all, for example when the host was not found;
    // there is no reason phrase then, and the network error text is used.
    if (status != 200) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        emit finished(reason.isEmpty() ? reply->errorString() : reason);
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        emit finished(tr("The server sent an empty NACHA file."));
        return;
    }
    // Written beside the target and renamed over it once whole.
    QSaveFile file(target);
    // The checks run in order and stop at the first failure; without a successful commit() an
    // existing target keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        emit finished(tr("Could not save %1: %2").arg(QFileInfo(target).fileName(), file.errorString()));
}

#include "moc_nachafilesmodel.cpp"
