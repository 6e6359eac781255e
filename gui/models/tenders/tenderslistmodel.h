#pragma once

#include "gui/models/tables/httptablelistmodel.h"

class TableFilterModel;
class TableModel;

// The company's EDI load tenders, listed by the server page by page under one of
// the status tabs, with a second one-column table of the rows' accept and reject
// buttons. An update first has the server fetch new tenders from the EDI
// partners, then lists again.
class TendersListModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(int tendersFilter READ tendersFilter NOTIFY tendersFilterChanged)
    Q_PROPERTY(QObject *buttonsModel READ buttonsModel CONSTANT)
public:
    enum TenderFilters { Available = 0, Canceled = 1, Accepted = 2, Rejected = 3, Updated = 4, Expired = 5 };
    Q_ENUM(TenderFilters)

    explicit TendersListModel(QObject *parent = nullptr);
    ~TendersListModel() override;

    int tendersFilter() const { return m_tendersFilter; }
    // A changed tab installs its conditions and lists again on the next pass.
    void setFilter(int filter);
    QObject *buttonsModel() const;

    // The conditions of a status tab, as a new filter model without parent.
    static TableFilterModel *buildFilterModel(int filter);

signals:
    void tendersFilterChanged();
    void startUpdating();
    void finishUpdating();

public slots:
    void updateData();

protected slots:
    void processList(HttpResult result) override;

protected:
    QUrlQuery extraQuery() const override;
    QStringList extraFields() const override;

private:
    void applyFilter();

    TableModel *m_buttonsModel = nullptr;
    int m_tendersFilter = -1;
};
