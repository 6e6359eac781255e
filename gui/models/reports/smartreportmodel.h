#pragma once

#include "gui/models/reports/reportsmodel.h"

#include <QList>
#include <QPair>
#include <QProperty>
#include <QString>
#include <QStringList>

// A conversation with the server's report assistant: the rows are the messages,
// oldest first, each with its role ("user", "error" or the assistant's role) and
// its text. The server's suggested questions are asked for at construction.
class SmartReportModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(bool calculating READ calculating NOTIFY calculatingChanged BINDABLE bindableCalculating)
    Q_PROPERTY(QStringList promptSuggestions READ promptSuggestions NOTIFY promptSuggestionsChanged
                   BINDABLE bindablePromptSuggestions)

public:
    enum Roles {
        RoleRole = Qt::UserRole + 1,
        ContentRole,
    };

    explicit SmartReportModel(QObject *parent = nullptr);

    bool calculating() const { return m_calculating; }
    QStringList promptSuggestions() const { return m_promptSuggestions; }
    QBindable<bool> bindableCalculating() { return &m_calculating; }
    QBindable<QStringList> bindablePromptSuggestions() { return &m_promptSuggestions; }

    // Sends one question; its message is appended at once, the answer when it comes.
    Q_INVOKABLE void sendRequest(const QString &request);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void processResult(const HttpResult &result) override;

signals:
    void calculatingChanged();
    void promptSuggestionsChanged();

private:
    void appendMessage(const QString &role, const QString &content);
    void suggestionsAnswered(const HttpResult &result);

    QString m_conversationId;
    QList<QPair<QString, QString>> m_messages;
    Q_OBJECT_BINDABLE_PROPERTY(SmartReportModel, bool, m_calculating, &SmartReportModel::calculatingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SmartReportModel, QStringList, m_promptSuggestions,
                               &SmartReportModel::promptSuggestionsChanged)
};
