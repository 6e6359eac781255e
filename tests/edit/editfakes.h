#pragma once

#include "fakeprocessor.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"

#include <QStringList>
#include <QTimer>

// An editor whose server calls are played by the test: what it is told to do
// happens on the next pass of the event loop, like a reply. Every virtual call and
// every signal of the base goes into one log, in the order they happen.
class FakeEditor : public EditModel
{
    Q_OBJECT

public:
    explicit FakeEditor(QObject *parent = nullptr)
        : EditModel(QStringLiteral("qrc:///qml/pages/edit/FakePage.qml"), parent)
    {
        connect(this, &EditModel::idChanged, this, [this] { log << "idChanged"; });
        connect(this, &EditModel::isNewChanged, this, [this] { log << "isNewChanged"; });
        connect(this, &EditModel::qbEnabledChanged, this, [this] { log << "qbEnabledChanged"; });
        connect(this, &EditModel::dataChanged, this, [this] { log << "dataChanged"; });
        connect(this, &EditModel::loaded, this, [this](bool reconnect) {
            log << QStringLiteral("loaded(%1)").arg(reconnect);
            // A page's handler of loaded: the load is not settled yet.
            seenInLoaded << QStringLiteral("loading=%1 isLoaded=%2").arg(loading()).arg(isLoaded());
        });
        connect(this, &EditModel::modified, this, [this] { log << "modified"; });
        connect(this, &EditModel::loadingChanged, this, [this] { log << "loadingChanged"; });
        connect(this, &EditModel::savingChanged, this, [this] { log << "savingChanged"; });
        connect(this, &EditModel::validated, this, [this](bool valid) { log << QStringLiteral("validated(%1)").arg(valid); });
        connect(this, &EditModel::saved, this, [this](bool ok) { log << QStringLiteral("saved(%1)").arg(ok); });
        connect(this, &EditModel::fieldsModelChanged, this, [this] { log << "fieldsModelChanged"; });
        connect(this, &EditModel::tabsModelChanged, this, [this] { log << "tabsModelChanged"; });
        connect(this, &EditModel::forcedClose, this, [this] { log << "forcedClose"; });
    }

    // What the next load of an existing record or the next save answers.
    QString loadError;
    bool valid = true;
    QVariantMap saveReply{{QStringLiteral("id"), QStringLiteral("41")}};
    QString saveError;

    QStringList log;
    QStringList seenInLoaded;

    using EditModel::isLoaded;
    using EditModel::setNewRecord;
    using EditModel::setQbProcessor;

    void validate() override
    {
        emit validated(valid);
    }

protected:
    void clearData() override { log << "clearData"; }
    void loadNew() override
    {
        log << "loadNew";
        EditModel::loadNew();
    }
    void loadExisting() override
    {
        log << "loadExisting";
        QTimer::singleShot(0, this, [this] {
            if (loadError.isEmpty())
                emit dataChanged();
            else
                setErrorText(loadError);
            emit loaded(false);
        });
    }
    void afterLoad() override
    {
        log << "afterLoad";
        EditModel::afterLoad();
    }
    void loadCounters() override { log << "loadCounters"; }
    void saveItem() override
    {
        log << "saveItem";
        QTimer::singleShot(0, this, [this] {
            HttpResult result;
            result.error = saveError;
            result.status = saveError.isEmpty() ? 0 : 400;
            result.json = QJsonDocument(QJsonObject::fromVariantMap(saveReply));
            result.parse();
            saveFinished(result);
        });
    }
    void updateChildModels() override { log << "updateChildModels"; }
    void setupFields() override { log << "setupFields"; }
    void setupTabs() override { log << "setupTabs"; }
};
