#pragma once

#include "gui/models/dashboard/widgetmodel.h"

#include <QList>
#include <QString>

// The "Quick Access" widget: the company's shortcut buttons, each opening a
// page, a table or a new-record editor. Never shows a loading state.
class QuickAccessModel : public WidgetModel
{
    Q_OBJECT

public:
    enum WindowType { Page = 0, Table = 1, EditView = 2 };
    Q_ENUM(WindowType)

    enum Roles { WindowNameRole = Qt::UserRole + 1, WindowTypeRole, IconSourceRole, TitleRole };

    explicit QuickAccessModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void load() override;

private:
    struct QuickAccessItem
    {
        QString windowName;
        QString iconSource;
        QString title;
        int windowType = -1;
    };

    void handleReply(const HttpResult &result);

    QList<QuickAccessItem> m_rows;
};
