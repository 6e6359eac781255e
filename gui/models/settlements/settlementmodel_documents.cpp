// SettlementModel: the settlement's PDF document, what its e-mail takes, the
// e-mailed date and the scheduled sending.
#include "gui/models/settlements/settlementmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/settlements/drivermessagestransformer.h"
#include "gui/models/settlements/settlementdocument.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include <QPointer>
#include <QUrl>

namespace {

// A file the server keeps for an earlier state of the settlement: not sent again.
bool isOutdatedDocument(const QString &name, const QString &settlementId)
{
    // The underscore after the id keeps ids with a common beginning apart: for settlement 12,
    // "Settlement_12_3_outdated.pdf" matches, but "Settlement_123_3_outdated.pdf" does not.
    return name.startsWith(QStringLiteral("Settlement_%1_").arg(settlementId))
           && name.endsWith(QLatin1String("_outdated.pdf"));
}

} // namespace

QString SettlementModel::documentPath(const QString &suffix) const
{
    // Emits nothing itself: viewSettlement() and gatherAttachments() report an empty path, while
    // loadEmail() just returns. Id 12 with the suffix "/file" gives "settlements/12/file".
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    return segment.isEmpty() ? QString() : QStringLiteral("settlements/%1%2").arg(segment, suffix);
}

void SettlementModel::viewSettlement(const QString &fileName)
{
    setViewEnabled(false);
    emit fileLoadingStarted(fileName);
    const QString path = documentPath(QStringLiteral("/file"));
    if (path.isEmpty()) {
        emit error(tr("The settlement cannot be shown: its record id is not valid."), TextNormal);
        // This early return does not reach show(), which otherwise enables the view again, so it
        // has to be done here or the page would stay disabled.
        setViewEnabled(true);
        return;
    }
    SettlementDocument::show(this, DB::ForeignKey::pathSegment(itemId()), fileName);
}

void SettlementModel::downloadSettlement(const QString &fileName)
{
    const QUrl url(fileName);
    const QString local = url.isLocalFile() ? url.toLocalFile() : fileName;
    UserModel::downloadSettlement(this, itemId(), local);
}

void SettlementModel::loadEmail()
{
    const QString path = documentPath(QStringLiteral("/email"));
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // A successful reply without a row is not treated as an error: neither addEmail() nor
        // error() is emitted.
        const QVariantMap row = result.firstRow();
        if (!row.isEmpty())
            emit addEmail(row.value(QStringLiteral("email")).toString(), row.value(QStringLiteral("name")).toString());
    });
    request->get(path);
}

void SettlementModel::sendViaEmail()
{
    setWaitForFile(true);
    // Held by every step of this call still to come; the last to let go ends the wait.
    const QPointer<SettlementModel> model(this);
    // The object is only a token; what counts is its deleter, which runs when the last copy of the
    // pointer is gone, on success and on early returns alike. If the editor is destroyed while
    // requests are running, its connections drop their copies too, and the QPointer then keeps the
    // deleter from calling into it.
    const auto guard = QSharedPointer<QObject>(new QObject, [model](QObject *object) {
        delete object;
        if (model)
            model->setWaitForFile(false);
    });
    // Only a driver gets a message text; other payees go straight to the links.
    if (!m_driverId.isValid()) {
        gatherAttachments(guard);
        return;
    }
    auto *transformer = new DriverMessagesTransformer(m_driverId.text(), DB::ForeignKey(itemId()).text(), this);
    connect(transformer, &DriverMessagesTransformer::driverMessageTransformed, this,
            [this, guard, transformer](const QString &message) {
                emit addEmailMessage(message);
                gatherAttachments(guard);
                // The connection's own copy of the guard goes with the transformer. If it were
                // left alive, waitForFile would stay true after the last link had come.
                transformer->deleteLater();
            }, Qt::QueuedConnection);
    transformer->loadTemplate();
}

void SettlementModel::gatherAttachments(const QSharedPointer<QObject> &guard)
{
    // The id is copied into the handlers, so names and paths still belong to this settlement if
    // the editor has moved to another record by the time a reply arrives.
    const QString id = itemId();
    const QString document = documentPath(QStringLiteral("/file"));
    if (document.isEmpty()) {
        emit error(tr("The settlement cannot be sent: its record id is not valid."), TextNormal);
        return;
    }
    const QString segment = DB::ForeignKey::pathSegment(id);
    auto *head = new HttpRequest;
    // Deleting the request also destroys the handler and the guard it holds; a request left alive
    // would keep the wait from ending. The same goes for the list and file requests below.
    head->setAutoDelete(true);
    connect(head, &HttpRequest::finished, this, [this, guard, id, segment, document](const HttpResult &result) {
        if (!result.errorString().isEmpty()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The HEAD request supplies the size without fetching the document. The attached files are
        // asked for only after it succeeds, so the settlement's own link is announced first.
        emit addUrl(QStringLiteral("Settlement_%1.pdf").arg(id), document, result.contentLength);
        auto *list = new HttpRequest;
        list->setAutoDelete(true);
        connect(list, &HttpRequest::finished, this, [this, guard, id, segment](const HttpResult &files) {
            // A list that cannot be read leaves the document as the only link.
            if (!files.isSuccess() || !files.parser)
                return;
            // Each row starts its own request without waiting for the one before, so the files'
            // links may arrive in any order. A row whose id makes no path segment is skipped.
            for (QVariantMap row = files.parser->first(); !row.isEmpty(); row = files.parser->next()) {
                const QString fileId = DB::ForeignKey::pathSegment(row.value(QStringLiteral("id")).toString());
                if (fileId.isEmpty())
                    continue;
                const QString path = QStringLiteral("settlements/%1/files/%2/file").arg(segment, fileId);
                auto *file = new HttpRequest;
                file->setAutoDelete(true);
                connect(file, &HttpRequest::finished, this, [this, guard, id, path](const HttpResult &reply) {
                    // A file that cannot be reached is left out without an error, and the others
                    // still come. The name is known only from this reply, so outdated documents
                    // cannot be sorted out earlier.
                    if (!reply.isSuccess() || isOutdatedDocument(reply.fileName, id))
                        return;
                    emit addUrl(reply.fileName, path, reply.contentLength);
                });
                file->head(path);
            }
        });
        list->get(QStringLiteral("settlements/%1/files").arg(segment));
    });
    head->head(document);
}

void SettlementModel::updateEmailSentDate(const QString &settlementId)
{
    // An invalid id ends the call before the shown date is touched, so there is nothing to put
    // back.
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    // Shown at once; the former date comes back if the server refuses.
    const QDateTime former = m_dateSubmitted;
    m_dateSubmitted = DateHelper::currentServerDateTime();
    emit dataChanged();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, former](const HttpResult &result) {
        // After a success the locally set time stays on show until the record is next read and its
        // "emailSentDate" replaces it.
        if (result.isSuccess())
            return;
        m_dateSubmitted = former;
        emit dataChanged();
        emit error(result.errorString(), TextNormal);
    });
    request->post(QStringLiteral("settlements/%1/update-email-sent-date").arg(segment), QVariantMap());
}

void SettlementModel::scheduleSending(const QDateTime &scheduledFor)
{
    // Compared with the server's time, not the computer's own clock. Only an earlier moment is
    // refused; one equal to the current time passes.
    if (scheduledFor < DateHelper::currentServerDateTime()) {
        emit error(tr("Settlement send date must be in the future"), TextNormal);
        return;
    }
    const QVariantMap params{{QStringLiteral("companyId"), QVariant::fromValue(m_invoicingCompanyId)}};
    // The job gets a list of ids, here holding just this settlement. The chosen time is copied
    // into the callback, so the message names the moment that was asked for.
    ScheduledJobManager::instance().createScheduledJob(
        int(ScheduledJobManager::Type::Settlements), int(ScheduledJobManager::Action::SettlementsSending), scheduledFor,
        {DB::ForeignKey(itemId()).text()}, params, this, [this, scheduledFor](const HttpResult &result) {
            if (!result.errorString().isEmpty()) {
                emit error(result.errorString(), TextNormal);
                return;
            }
            const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat, 0);
            emit message(tr("Settlement Sending was successfully scheduled for %1").arg(scheduledFor.toString(format)),
                         TextNormal);
        });
}
