// The part of PreferencesModel that keeps the message templates of the order and
// driver groups: showing, filling, saving and the default.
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

// Message templates

struct PreferencesModel::TemplateKind
{
    QString PreferencesModel::*text;
    uint PreferencesModel::*groupId;
    quint64 PreferencesModel::*showSerial;
    void (PreferencesModel::*changed)();
    void (PreferencesModel::*done)();
    ConfigurationManager::ConfigurationName defaultKey;
    const char *collection;
    const char *field;
    const char *builtInPath;
};

const PreferencesModel::TemplateKind &PreferencesModel::orderTemplate()
{
    static const TemplateKind kind{&PreferencesModel::m_templateOrderGroup,
                                   &PreferencesModel::m_templateOrderGroupId,
                                   &PreferencesModel::m_templateOrderShowSerial,
                                   &PreferencesModel::templateOrderGroupChanged,
                                   &PreferencesModel::templateOrderGroupDone,
                                   ConfigurationManager::TemplateOrderPickup,
                                   "order-groups",
                                   "orderPickupTemplate",
                                   "order-groups/order-message-template"};
    return kind;
}

const PreferencesModel::TemplateKind &PreferencesModel::driverTemplate()
{
    static const TemplateKind kind{&PreferencesModel::m_templateDriverGroup,
                                   &PreferencesModel::m_templateDriverGroupId,
                                   &PreferencesModel::m_templateDriverShowSerial,
                                   &PreferencesModel::templateDriverGroupChanged,
                                   &PreferencesModel::templateDriverGroupDone,
                                   ConfigurationManager::TemplateDriverSettlement,
                                   "driver-groups",
                                   "settlementMessageTemplate",
                                   "driver-groups/settlement-message-template"};
    return kind;
}

void PreferencesModel::showTemplateText(const TemplateKind &kind, const QString &text)
{
    if (this->*kind.text == text)
        return;
    this->*kind.text = text;
    emit(this->*kind.changed)();
}

void PreferencesModel::fillTemplate(const TemplateKind &kind, uint groupId)
{
    const quint64 serial = ++(this->*kind.showSerial);
    if (groupId == 0) {
        showTemplateText(kind, ConfigurationManager::instance().getStringValue(kind.defaultKey, 0));
        emit(this->*kind.done)();
        return;
    }
    const QString field = QLatin1String(kind.field);
    QUrlQuery query;
    HttpListRequest::setFields(query, {field});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("id"), HttpFilterFormatter::Equal, groupId)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    request->setLiteralResultFields({field});
    connect(request, &HttpRequest::finished, this, [this, &kind, serial, field](const HttpResult &result) {
        // Only the reply of the latest show counts.
        if (serial == this->*kind.showSerial) {
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
            } else {
                const QVariant value = result.firstRow().value(field);
                if (value.isNull() || value.typeId() == QMetaType::QString)
                    showTemplateText(kind, value.toString());
            }
        }
        emit(this->*kind.done)();
    }, Qt::QueuedConnection);
    request->list(QLatin1String(kind.collection), query);
}

void PreferencesModel::saveTemplate(const TemplateKind &kind)
{
    const uint groupId = this->*kind.groupId;
    const QString text = this->*kind.text;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, &kind, groupId, text](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString(), TextNormal);
        else if (groupId == 0)
            // Later shows and comparisons see the saved default.
            ConfigurationManager::instance().setServerValue(kind.defaultKey, text, 0);
        emit(this->*kind.done)();
    }, Qt::QueuedConnection);
    if (groupId != 0) {
        request->put(QStringLiteral("%1/%2").arg(QLatin1String(kind.collection)).arg(groupId),
                     HttpParams(QVariantMap{{QLatin1String(kind.field), text}}));
        return;
    }
    QVariantList changes;
    appendPreferenceChange(changes, kind.defaultKey, text, 0);
    request->postBulk(QStringLiteral("preferences"), changes);
}

void PreferencesModel::setDefaultTemplate(const TemplateKind &kind)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setLiteralResultFields({QStringLiteral("template")});
    connect(request, &HttpRequest::finished, this, [this, &kind](const HttpResult &result) {
        // A failure says why and keeps the text shown.
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
        } else {
            const QVariant value = result.firstRow().value(QStringLiteral("template"));
            if (value.typeId() == QMetaType::QString)
                showTemplateText(kind, value.toString());
        }
        emit(this->*kind.done)();
    });
    request->get(QLatin1String(kind.builtInPath));
}

void PreferencesModel::fillTemplateOrderGroup(uint groupId)
{
    fillTemplate(orderTemplate(), groupId);
}

void PreferencesModel::saveOrderGroupTemplate()
{
    saveTemplate(orderTemplate());
}

void PreferencesModel::setDefaultOrderGroupTemplate()
{
    setDefaultTemplate(orderTemplate());
}

void PreferencesModel::fillTemplateDriverGroup(uint groupId)
{
    fillTemplate(driverTemplate(), groupId);
}

void PreferencesModel::saveDriverGroupTemplate()
{
    saveTemplate(driverTemplate());
}

void PreferencesModel::setDefaultDriverGroupTemplate()
{
    setDefaultTemplate(driverTemplate());
}
