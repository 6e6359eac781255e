#pragma once

#include "gui/models/pickers/suggestionslistmodel.h"

#include <QString>

// The roadside-inspection violation codes that tickets and inspection violations
// offer: rows {code, "<code> <description>"} from ":/res/models/violation_codes.csv"
// (UTF-8, six fields a row, the code second and the description third). The file
// is read once per process; every instance holds its own copy of the rows.
class ViolationListModel : public SuggestionsListModel
{
    Q_OBJECT

public:
    explicit ViolationListModel(QObject *parent = nullptr);

    // Where the codes are read from; a different path forgets the codes read so far
    // (tests read files of their own).
    static void setSourcePath(const QString &path);
    // How many times a codes file has been read in this process.
    static int reads();
};
