// The part of PreferencesModel that removes the tenant's provider accounts and
// keys from their tables.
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

// Provider accounts

void PreferencesModel::deleteProvider(HttpTableListModel *table, const QString &path, const QString &id)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, table](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        table->select();
    });
    request->deleteResource(path + QLatin1Char('/') + segment);
}

void PreferencesModel::deleteApiKey(const QString &id)
{
    deleteProvider(m_apiKeysModel, QStringLiteral("api-keys"), id);
}

void PreferencesModel::deleteEldProvider(const QString &id)
{
    deleteProvider(m_eldProvidersModel, QStringLiteral("eld-providers"), id);
}

void PreferencesModel::deleteTollProvider(const QString &id)
{
    deleteProvider(m_tollProvidersModel, QStringLiteral("toll-providers"), id);
}

void PreferencesModel::deleteFactoringProvider(const QString &id)
{
    deleteProvider(m_factoringProvidersModel, QStringLiteral("factoring-providers"), id);
}

void PreferencesModel::deleteQbProvider(const QString &id)
{
    deleteProvider(m_qbProvidersModel, QStringLiteral("quickbooks-providers"), id);
}

void PreferencesModel::deleteLoadBoard(const QString &id)
{
    deleteProvider(m_loadBoardProvidersModel, QStringLiteral("load-board-providers"), id);
}

void PreferencesModel::deleteFuelCardsProvider(const QString &id)
{
    deleteProvider(m_fuelCardsProvidersModel, QStringLiteral("fuel-card-providers"), id);
}

void PreferencesModel::deleteEmailProvider(const QString &id)
{
    deleteProvider(m_emailServiceModel, QStringLiteral("email-smtp-providers"), id);
}

void PreferencesModel::deleteExpressCodeProvider(const QString &id)
{
    deleteProvider(m_expressCodeProvidersModel, QStringLiteral("express-code-providers"), id);
}

void PreferencesModel::deleteEdiApiKey(const QString &id)
{
    deleteProvider(m_ediProvidersModel, QStringLiteral("edi-providers"), id);
}

void PreferencesModel::deleteEdiPartnership(const QString &id)
{
    deleteProvider(m_ediPartnershipsModel, QStringLiteral("edi-partnerships"), id);
}

void PreferencesModel::deleteServiceProvider(const QString &id)
{
    deleteProvider(m_serviceProvidersModel, QStringLiteral("service-providers"), id);
}
