#pragma once

#include "gui/models/pickers/comboboxlistmodel.h"

class HttpResult;

// The highlighting presets of the company for a combo box: a fixed first row
// "Default" (empty value) and one row per preset on the server (its id as value).
// Asks the server at construction and on every reload().
class HighlightSetsModel : public ComboBoxListModel
{
    Q_OBJECT
public:
    explicit HighlightSetsModel(QObject *parent = nullptr);

    Q_INVOKABLE void reload();

signals:
    void loaded();
    void error(QString error);

private:
    void processReply(const HttpResult &result);
    Item defaultRow() const;
};
