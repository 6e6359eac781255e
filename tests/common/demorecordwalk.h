#pragma once

#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/tools/catalogues/editfactory.h"

#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

// A walk through the demo as a user of a record's own editor takes it: the record
// found by one of its values, opened in the editor the catalogue names for it, what
// the editor needs checked, saved unchanged, and the stored record compared with
// what it was. Failures are QTest failures of the calling test. The walk signs the
// client in with a session of its own, which leaves no manager behind: the caller
// drops its own session first.
struct DemoRecordWalk
{
    const StandInServer &server;
    QString tenant = QLatin1String(StandInServer::kFreightTenant);

    // Opens the record of `collection` whose `field` is `value` in `editor` as the
    // administrator; each of `holds` (editor properties) must hold something: true,
    // a text, a number or choice above 0, and `inspect` checks what else the editor
    // needs. Saved unchanged, the stored record stays as it was, but for `ownKeys`:
    // keys the editor sends of its own that the record never held. Answers the
    // record as it was stored.
    QJsonObject saveUnchanged(const QString &editor, const QString &collection, const QString &field,
                              const QJsonValue &value, const QStringList &holds = {},
                              const std::function<void(const EditModel &)> &inspect = {},
                              const QStringList &ownKeys = {}) const
    {
        ClientSession session(server);
        if (!session.signIn(server, tenant)) {
            QTest::qFail("The administrator cannot sign in.", __FILE__, __LINE__);
            return {};
        }
        const QList<StandInServer::Header> headers =
            StandInServer::sessionHeaders(server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                        server.demoPassword(), tenant));
        const QJsonObject before = recordWhere(server, headers, collection, field, value);
        const QString id = QString::number(before.value(QStringLiteral("id")).toInteger());
        std::unique_ptr<EditModel> model(EditFactory::model(editor));
        if (before.isEmpty() || !model || !loadAndSettle(*model, id) || !model->errorText().isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 %2 does not open in %3.").arg(collection, value.toVariant().toString(), editor)),
                         __FILE__, __LINE__);
            return before;
        }
        for (const QString &name : holds) {
            const QVariant held = model->property(qPrintable(name));
            const bool holding = held.typeId() == QMetaType::Bool      ? held.toBool()
                                 : held.typeId() == QMetaType::QString ? !held.toString().isEmpty()
                                                                       : held.toDouble() > 0;
            if (!holding) {
                QTest::qFail(qPrintable(QStringLiteral("%1 %2: the editor's %3 holds nothing (%4).")
                                            .arg(collection, id, name, held.toString())),
                             __FILE__, __LINE__);
                return before;
            }
        }
        if (inspect)
            inspect(*model);
        if (QTest::currentTestFailed())
            return before;
        bool success = false;
        if (!saveAndWait(*model, &success) || !success) {
            QTest::qFail(qPrintable(QStringLiteral("%1 %2 is not saved: %3").arg(collection, id, model->errorText())),
                         __FILE__, __LINE__);
            return before;
        }
        QStringList changed = changedKeys(before, server.call("GET", collection + u'/' + id, {}, headers).object());
        changed.removeIf([&](const QString &key) { return ownKeys.contains(key) && !before.contains(key); });
        if (!changed.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("%1 %2 saved unchanged changed %3.")
                                        .arg(collection, id, changed.join(QStringLiteral(", ")))),
                         __FILE__, __LINE__);
        return before;
    }
};
