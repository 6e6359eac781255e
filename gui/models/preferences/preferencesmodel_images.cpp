// The part of PreferencesModel that keeps the configuration's images: their
// fetch, upload, removal and showing.
#include "gui/models/preferences/preferencesmodel.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/db/foreignkey.h"
#include "core/highlights/highligtsmanager.h"
#include "core/rights/rightschecker.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/highlights/highlightsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/documents/printengine.h"

#include "gui/tools/documents/pngdataurl.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QUrl>

#include <algorithm>

#include <span>

// Images

QString PreferencesModel::getConfigImageEndpoint(ConfigFile type) const
{
    return m_configImageEndpoints.value().value(type);
}

void PreferencesModel::setConfigImage(ConfigFile type, const QString &dataUrl)
{
    switch (type) {
    case CompanyLogo:
        m_invoiceCompanyLogo.setValue(dataUrl);
        break;
    case InvoiceFactoringImage:
        m_invoiceFactoringImage.setValue(dataUrl);
        break;
    case InvoiceDirectImage:
        m_invoiceDirectImage.setValue(dataUrl);
        break;
    }
}

PreferencesModel::ConfigImageCallback PreferencesModel::configImageCallback(ConfigFile type)
{
    return [this, type](const QString &dataUrl, const QString &fileName) {
        m_configImageFileNames.insert(type, fileName);
        setConfigImage(type, dataUrl);
    };
}

void PreferencesModel::requestConfigImage(const QString &path, ConfigImageCallback callback)
{
    const uint company = m_accountingInvoicingCompany.value();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, [this, company, callback](const HttpResult &result) {
        // The images of a company no longer chosen are not shown.
        if (company != m_accountingInvoicingCompany.value())
            return;
        if (!result.isSuccess()) {
            callback(QString(), QString());
            // A company without this image simply shows none.
            if (result.status != 404)
                emit error(result.errorString(), TextNormal);
            return;
        }
        callback(QString::fromLatin1(toPngDataUrl(result.data)), result.fileName);
    });
    request->get(path);
}

void PreferencesModel::addConfigImage(ConfigFile type, const QString &fileName)
{
    const QString path = getConfigImageEndpoint(type);
    // A kind without a path would send the file to the service's root.
    if (path.isEmpty())
        return;
    uploadConfigImage(this, fileName, path, configImageCallback(type));
}

void PreferencesModel::uploadConfigImage(PreferencesModel *model, const QString &fileName, const QString &path,
                                         ConfigImageCallback callback)
{
    // The page's file dialog may hand over a file URL.
    const QString localName = fileName.startsWith(QLatin1String("file:")) ? QUrl(fileName).toLocalFile() : fileName;
    if (QFileInfo(localName).size() > kMaxConfigImageBytes) {
        emit model->error(tr("File size must be less than 50 Kb!"), TextNormal);
        return;
    }
    QFile file(localName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit model->error(tr("Can not open file!"), TextNormal);
        return;
    }
    const QByteArray bytes = file.readAll();
    const QString name = QFileInfo(file.fileName()).fileName();
    file.close();

    const uint company = model->m_accountingInvoicingCompany.value();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, model, [model, company, callback, bytes, name](const HttpResult &result) {
        const bool current = company == model->m_accountingInvoicingCompany.value();
        if (!result.isSuccess()) {
            if (current)
                callback(QString(), QString());
            emit model->error(result.errorString(), TextNormal);
            return;
        }
        // What was sent is what the server now holds: no second download.
        if (current)
            callback(QString::fromLatin1(toPngDataUrl(bytes)), name);
    });
    request->multipart(path, QMap<QString, QVariant>{{name, bytes}}, HttpParams(), true, QStringLiteral("file"));
}

void PreferencesModel::deleteConfigImage(ConfigFile type)
{
    const QString path = getConfigImageEndpoint(type);
    if (path.isEmpty())
        return;
    const uint company = m_accountingInvoicingCompany.value();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, company, type](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The file name stays: only the picture goes.
        if (company == m_accountingInvoicingCompany.value())
            setConfigImage(type, QString());
    });
    request->deleteResource(path);
}

void PreferencesModel::viewFile(ConfigFile type)
{
    QString value;
    switch (type) {
    case CompanyLogo:
        value = m_invoiceCompanyLogo.value();
        break;
    case InvoiceFactoringImage:
        value = m_invoiceFactoringImage.value();
        break;
    case InvoiceDirectImage:
        value = m_invoiceDirectImage.value();
        break;
    }
    if (value.isEmpty())
        return;
    emit showLogo(fromPngDataUrl(value.toUtf8()), m_configImageFileNames.value(type));
}
