// The part of DriverModel that acts on the driver's sub-records and files: links
// and deletions, recurring charges, settlements and the photo.
#include "gui/models/drivers/drivermodel.h"

#include "core/db/foreignkey.h"
#include "core/highlights/highligtsmanager.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/drivercommentslistmodel.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/providers/eldlogmodel.h"
#include "gui/models/settlements/driversettlementslistmodel.h"
#include "core/network/httprequest.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/settlements/drivermessagestransformer.h"
#include "gui/models/trucks/truckmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/documents/imagehelper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QSharedPointer>
#include <QUrlQuery>

#include <span>

// --- actions ---

QString DriverModel::subPath(const QString &segment, const QString &id) const
{
    // Both ids must yield a path segment, otherwise the result is an empty path, which act() takes
    // as nothing to do. For driver 12, segment "tickets" and id 7 the path is
    // drivers/12/tickets/7; adding and deleting a ticket use this same path with a different verb.
    const QString driver = DB::ForeignKey::pathSegment(itemId());
    const QString other = DB::ForeignKey::pathSegment(id);
    if (driver.isEmpty() || other.isEmpty())
        return {};
    // The multi-argument arg() fills the three places in one pass, so a percent sign inside an id
    // is not taken for another placeholder.
    return QStringLiteral("drivers/%1/%2/%3").arg(driver, segment, other);
}

// Sends one POST with an empty body, or one DELETE, and after a success reloads the table and then
// runs the follow-up; either of the two may be absent. The method returns before the reply is in,
// so a caller that needs the changed state has to put its work into the follow-up.
void DriverModel::act(bool link, const QString &path, TableModel *table, const std::function<void()> &then,
                      bool queued)
{
    // Callers pass the result of subPath() straight in, so an id without a usable segment ends
    // here, before a request object is created.
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The model is the context of the connection, so a reply that arrives after its destruction
    // calls nothing. The table is captured as a plain pointer and must live as long as the model
    // does.
    connect(
        request, &HttpRequest::finished, this,
        [this, table, then](const HttpResult &result) {
            // After a failure the table keeps its rows and the follow-up does not run.
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
                return;
            }
            if (table)
                table->select();
            if (then)
                then();
        },
        queued ? Qt::QueuedConnection : Qt::AutoConnection);
    if (link)
        request->post(path, QVariantMap());
    else
        request->deleteResource(path);
}

// These link methods differ in path segment and table alone: true posts the link, false deletes
// it, and the table passed last is the one reloaded. Segment and table therefore have to be
// changed together.
void DriverModel::addTicket(const QString &id) { act(true, subPath(QStringLiteral("tickets"), id), m_ticketsModel); }
void DriverModel::deleteTicket(const QString &id) { act(false, subPath(QStringLiteral("tickets"), id), m_ticketsModel); }
void DriverModel::addClaim(const QString &id) { act(true, subPath(QStringLiteral("claims"), id), m_claimsModel); }
void DriverModel::deleteClaim(const QString &id) { act(false, subPath(QStringLiteral("claims"), id), m_claimsModel); }
void DriverModel::addAccident(const QString &id)
{
    act(true, subPath(QStringLiteral("accidents"), id), m_accidentsModel);
}
void DriverModel::deleteAccident(const QString &id)
{
    act(false, subPath(QStringLiteral("accidents"), id), m_accidentsModel);
}
void DriverModel::addInspection(const QString &id)
{
    act(true, subPath(QStringLiteral("inspections"), id), m_inspectionsModel);
}
void DriverModel::deleteInspection(const QString &id)
{
    act(false, subPath(QStringLiteral("inspections"), id), m_inspectionsModel);
}
void DriverModel::addToll(const QString &id) { act(true, subPath(QStringLiteral("tolls"), id), m_tollsModel); }
void DriverModel::deleteToll(const QString &id)
{
    // The last argument queues the reply handler: the table is reloaded in a later turn of the
    // event loop, not from inside the request's finished signal.
    act(false, subPath(QStringLiteral("tolls"), id), m_tollsModel, {}, true);
}
void DriverModel::addFuelCardTransactions(const QString &id)
{
    act(true, subPath(QStringLiteral("fuel-card-transactions"), id), m_fuelCardTransactionsModel);
}
void DriverModel::deleteFuelCardTransactions(const QString &id)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    // The path starts at the transaction and addresses the driver set on it, so the id of the
    // loaded driver is not needed and subPath() does not fit.
    act(false, QStringLiteral("fuel-card-transactions/%1/driver").arg(segment), m_fuelCardTransactionsModel);
}
void DriverModel::deleteExpressCodes(const QString &id)
{
    // The path says "money-codes", while loadCounters() reads the number of the same table's rows
    // under "expressCodes".
    act(false, subPath(QStringLiteral("money-codes"), id), m_expressCodesModel, {}, true);
}
void DriverModel::deletePto(const QString &id) { act(false, subPath(QStringLiteral("pto"), id), m_ptoModel, {}, true); }
void DriverModel::deleteCharge(const QString &id)
{
    act(false, subPath(QStringLiteral("charges"), id), m_chargesModel, {}, true);
}
void DriverModel::deleteDeduction(const QString &id)
{
    // The follow-up runs after the deductions have been told to reload, and just when the server
    // has accepted the deletion.
    act(false, subPath(QStringLiteral("recurring-charges"), id), m_deductionsModel, [this] {
        // A charges table with a filter set is left alone and keeps its present rows until its
        // next select.
        if (m_chargesModel->filter().isEmpty())
            m_chargesModel->select();
    }, true);
}
void DriverModel::deleteInventory(const QString &id)
{
    act(false, subPath(QStringLiteral("inventory"), id), m_inventoryModel, {}, true);
}

void DriverModel::createRecurringCharges()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    // One request object serves each call, so a call made while it is still busy is dropped, not
    // queued. This also keeps a double click from creating the charges twice.
    if (segment.isEmpty() || m_createChargesRequest->isBusy())
        return;
    // The request outlives the call, so a handler left over from an earlier call has to go before
    // a new one is connected; otherwise one reply could reload the charges more than once. The
    // single-shot connection removes the handler after its first reply.
    m_createChargesRequest->disconnect(this);
    connect(m_createChargesRequest, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            m_chargesModel->select();
    }, Qt::SingleShotConnection);
    m_createChargesRequest->post(QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(segment),
                                 QVariantMap());
}

void DriverModel::requestChargeTotals()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    // Without the right to view charges no request is sent, and both totals keep the texts they
    // have.
    if (segment.isEmpty() || !RightsChecker::instance().hasRight(RightsChecker::DriverChargesView))
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // A key missing from the row reads as 0.0, so it is formatted as an amount of zero. Both
        // texts are set before the one signal that announces them.
        const QVariantMap row = result.firstRow();
        const QString symbol = QLocale().currencySymbol();
        m_totalEscrow = MoneyConverter::money2String(row.value(QStringLiteral("totalEscrow")).toDouble(), symbol, 2);
        m_totalAdvance = MoneyConverter::money2String(row.value(QStringLiteral("totalAdvance")).toDouble(), symbol, 2);
        emit totalChargesChanged();
    });
    request->get(QStringLiteral("drivers/%1/charges/totals").arg(segment));
}

void DriverModel::viewSettlement(const QString &id, const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    // The view is disabled until the reply is in. This comes after the id check, because an early
    // return past this point would leave it disabled.
    setViewEnabled(false);
    emit fileLoadingStarted(fileName);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
        if (result.errorString().isEmpty())
            emit showFile(result.data, fileName);
        else
            emit error(result.errorString(), TextNormal);
        // Runs after success and failure alike, so an error does not leave the view locked.
        setViewEnabled(true);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

void DriverModel::downloadSettlement(const QString &id, const QString &fileName)
{
    UserModel::downloadSettlement(this, id, fileName);
}

// Gathers the parts of an e-mail in a chain: the transformed message, then a HEAD request for the
// file, then the recipient and the link to the file. Each part leaves in a signal of its own, so
// when the HEAD request fails the message has already gone out and an error follows it.
void DriverModel::sendSettlement(const QString &id, uint vendorId)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    // Set after the id check, since from here on the release of the token is what turns it off
    // again.
    setWaitForFile(true);
    // Held by every step still to come; waitForFile turns false when the last lets go.
    const auto token = QSharedPointer<QObject>(new QObject, [this](QObject *object) {
        delete object;
        setWaitForFile(false);
    });
    auto *transformer = new DriverMessagesTransformer(itemId(), id, this);
    connect(
        transformer, &DriverMessagesTransformer::driverMessageTransformed, this,
        [this, token, transformer, segment, id, vendorId](const QString &message) {
            emit addEmailMessage(message);
            // Deleting the transformer also removes this connection and with it the copy of the
            // token that the lambda holds. The deletion is deferred to the event loop, so the
            // captures stay usable for the rest of the lambda.
            transformer->deleteLater();
            auto *head = new HttpRequest;
            head->setAutoDelete(true);
            connect(head, &HttpRequest::finished, this, [this, token, segment, id, vendorId](const HttpResult &result) {
                if (!result.errorString().isEmpty()) {
                    emit error(result.errorString(), TextNormal);
                    return;
                }
                // A vendor id of 0 means that the settlement goes to the driver, whose address and
                // name are already loaded; another id needs a request for the vendor's contact
                // first.
                if (vendorId != 0) {
                    auto *vendor = new HttpRequest;
                    vendor->setAutoDelete(true);
                    connect(
                        vendor, &HttpRequest::finished, this,
                        [this](const HttpResult &reply) {
                            if (!reply.isSuccess()) {
                                emit error(reply.errorString(), TextNormal);
                                return;
                            }
                            const QVariantMap row = reply.firstRow();
                            emit addContact(row.value(QStringLiteral("email")).toString(),
                                            row.value(QStringLiteral("name")).toString());
                        },
                        Qt::QueuedConnection);
                    vendor->get(QStringLiteral("vendors/%1").arg(vendorId));
                } else {
                    emit addContact(m_email, m_firstName + QLatin1Char(' ') + m_lastName);
                }
                // The size comes from the HEAD reply, so the file itself is not downloaded here.
                // The url goes out without waiting for the vendor request, so addContact may
                // follow addUrl.
                emit addUrl(tr("Settlement_%1.pdf").arg(id), QStringLiteral("settlements/%1/file").arg(segment),
                            result.contentLength);
            });
            head->head(QStringLiteral("settlements/%1/file").arg(segment));
        },
        Qt::QueuedConnection);
    // Started last, when the handler for its result is connected.
    transformer->loadTemplate();
}

void DriverModel::deleteSettlement(const QString &id)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    // A settlement is addressed by its own id, not below the driver, so the path is built here and
    // not by subPath().
    act(false, QStringLiteral("settlements/%1").arg(segment), m_settlementsModel, {}, true);
}

void DriverModel::updateEmailSentDate(const QString &settlementId)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    // Nothing is linked here: true just selects the POST with an empty body. The reload then
    // brings the changed date into the table.
    act(true, QStringLiteral("settlements/%1/update-email-sent-date").arg(segment), m_settlementsModel);
}

void DriverModel::addPhoto(const QString &fileName)
{
    QFile file(fileName);
    // Checked before the file is read, so that a file over the limit is not pulled into memory.
    if (!checkFileSize(file.size())) {
        emit error(errorText(), TextNormal);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        emit error(tr("Can not open file!"), TextNormal);
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty()) {
        emit error(tr("Unable to upload empty file"), TextNormal);
        return;
    }
    // What is kept and uploaded is this thumb, not the file's own bytes. An empty result means
    // that no picture could be made from the data.
    const QByteArray thumb = ImageHelper::makeThumb(data, 200);
    if (thumb.isEmpty()) {
        emit error(tr("The file is corrupted!"), TextNormal);
        return;
    }
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    // Choosing the picture that is already set gives the same thumb bytes and needs no upload.
    if (thumb == m_driverPhoto || segment.isEmpty())
        return;
    // The model takes the new picture before the server has answered; the reply handler just
    // reports an error.
    m_driverPhoto = thumb;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString(), TextNormal);
    });
    request->multipart(QStringLiteral("drivers/%1/photo").arg(segment), {{fileName, thumb}});
    emit driverPhotoChanged();
}

void DriverModel::removePhoto()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (m_driverPhoto.isEmpty() || segment.isEmpty())
        return;
    // Emptied before the request is sent, and announced below without waiting for the reply. There
    // is no table to reload, hence the null pointer.
    m_driverPhoto.clear();
    act(false, QStringLiteral("drivers/%1/photo").arg(segment), nullptr);
    emit driverPhotoChanged();
}

TableFilterModel *DriverModel::ordersFilterModel() const
{
    // Matches orders where this driver is either the driver or the co-driver: for id 12, DriverID
    // = 12 OR CoDriverID = 12. The filter is created without a parent and the model keeps no
    // pointer to it, so its lifetime is up to the caller.
    auto *filter = new TableFilterModel;
    filter->append(new TableFilterColumn(QStringLiteral("DriverID"), itemId(), QStringLiteral("="), QStringLiteral("AND")));
    filter->append(new TableFilterColumn(QStringLiteral("CoDriverID"), itemId(), QStringLiteral("="), QStringLiteral("OR")));
    return filter;
}
