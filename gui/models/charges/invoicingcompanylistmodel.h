#pragma once

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QPair>
#include <QString>

class HttpResult;

// The tenant's invoicing companies for a combo box ("companies/invoicing-list"),
// the user's own company first. Loads itself once, when it is created; a page
// picks its first entry on modelReset.
class InvoicingCompanyListModel : public ComboBoxListModel
{
    Q_OBJECT
    // A blank entry first; read when the reply arrives.
    Q_PROPERTY(bool emptyFirst READ emptyFirst WRITE setEmptyFirst)

public:
    explicit InvoicingCompanyListModel(QObject *parent = nullptr);
    // query: one query item (key, value), sent only when both are non-empty.
    InvoicingCompanyListModel(const QPair<QString, QString> &query, bool emptyFirst, QObject *parent = nullptr);

    bool emptyFirst() const { return m_emptyFirst; }
    void setEmptyFirst(bool emptyFirst) { m_emptyFirst = emptyFirst; }

private:
    void handleReply(const HttpResult &result);

    bool m_emptyFirst = false;
};
