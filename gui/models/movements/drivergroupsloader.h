#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class HttpRequest;
class HttpResult;
class MultiComboBoxModel;

// Fills an editor's driver-group list from "drivers/groups" once, before the
// editor goes on loading. Loads that start while the fetch runs wait for it and
// go on in the order they started; later loads go on at once. A failed fetch is
// reported and forgotten, so that the next load asks again.
class DriverGroupsLoader : public QObject
{
    Q_OBJECT

public:
    DriverGroupsLoader(MultiComboBoxModel *groups, QObject *parent);

    // Runs `then` once the groups are in the list, or once fetching them failed
    // (after failed()): at once when they were fetched before, else queued after the reply.
    void load(const std::function<void()> &then);

signals:
    // The reply's error text, or "Unable to load driver groups." when it has none.
    void failed(const QString &text);

private:
    void takeGroups(const HttpResult &result);

    MultiComboBoxModel *m_groups;
    QPointer<HttpRequest> m_request;
};
