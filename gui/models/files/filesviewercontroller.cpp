#include "gui/models/files/filesviewercontroller.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

FilesViewerController::FilesViewerController(QObject *parent)
    : QObject(parent)
{
}

QString FilesViewerController::currentId() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_idList.size() ? m_idList.at(m_currentIndex) : QString();
}

void FilesViewerController::viewFile()
{
    const QString id = currentId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty() || m_path.isEmpty()) {
        emit error(tr("There is no file to show."));
        emit updateButtons();
        return;
    }
    const quint64 serial = ++m_viewSerial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, serial, id](const HttpResult &result) { processFile(serial, id, result); });
    request->getMedia(QStringLiteral("%1/%2/%3").arg(m_path, segment, m_isPhoto ? QStringLiteral("photo")
                                                                                 : QStringLiteral("file")),
                      true);
    emit updateButtons();
}

void FilesViewerController::processFile(quint64 serial, const QString &id, const HttpResult &result)
{
    // The user has stepped on meanwhile: only the file shown now counts.
    if (serial != m_viewSerial || id != currentId())
        return;
    if (!result.errorString().isEmpty()) {
        emit error(result.errorString());
        return;
    }
    m_shownPath = m_path;
    m_shownId = id;
    m_shownAtPath = false;
    emit showFile(m_isPhoto ? QString() : result.fileName, result.data);
}

void FilesViewerController::viewFile(const QByteArray &fileData, const QString &fileName)
{
    // Bytes shown directly replace any fetch still under way; they came from the
    // page, so they belong to the id the page made current.
    ++m_viewSerial;
    if (!fileData.isEmpty()) {
        m_shownPath = m_path;
        m_shownId = currentId();
        // Without an id the bytes are the file that path itself names.
        m_shownAtPath = m_shownId.isEmpty();
    }
    if (!fileData.isEmpty())
        emit showFile(fileName, fileData);
    emit updateButtons();
}

void FilesViewerController::moveNext()
{
    if (m_currentIndex + 1 >= m_idList.size())
        return;
    ++m_currentIndex;
    viewFile();
}

void FilesViewerController::movePrev()
{
    if (m_currentIndex <= 0)
        return;
    --m_currentIndex;
    viewFile();
}

void FilesViewerController::updateFile(const QByteArray &fileData, const QString &fileName)
{
    // Nothing delivered yet: the file at currentIndex, as the page chose it.
    const bool shown = !m_shownId.isEmpty();
    const QString path = shown || m_shownAtPath ? m_shownPath : m_path;
    const QString id = shown ? m_shownId : currentId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if ((segment.isEmpty() && !m_shownAtPath) || path.isEmpty()) {
        emit error(tr("There is no file to replace."));
        return;
    }
    if (fileData.isEmpty()) {
        emit error(tr("The edited picture cannot be saved in this file's format."));
        return;
    }
    const QString uploadName = QStringLiteral("%1_.%2").arg(QStringLiteral("g"), fileName);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        if (result.isSuccess())
            emit updated(int(m_idList.indexOf(id)));
        else
            emit error(result.errorString());
    });
    const QString target = m_shownAtPath ? path : QStringLiteral("%1/%2").arg(path, segment);
    request->multipart(target, {{uploadName, fileData}}, HttpParams(), false, QStringLiteral("file"));
}

#include "moc_filesviewercontroller.cpp"
