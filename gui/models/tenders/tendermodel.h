#pragma once

#include "gui/models/edit/editmodel.h"

#include <QObject>
#include <QString>

// The editor of one EDI tender. For now it names the states a tender is in, as
// the order editor reads them from the tender it came from.
class TenderModel : public EditModel
{
    Q_OBJECT

public:
    enum Status {
        Available = 0,
        Canceled = 1,
        Updated = 4,
    };
    Q_ENUM(Status)

    explicit TenderModel(QObject *parent = nullptr);

    // The shown text of a status; empty for a value that is none.
    Q_INVOKABLE static QString statusText(int status);
    // The status of an exact enumerator name; -1 for any other text.
    static int statusFromKey(const QString &key);
};
