#include "gui/models/pickers/customersuggestionlistmodel.h"

CustomerSuggestionListModel::CustomerSuggestionListModel(QObject *parent)
    : SearchResultListModel(parent)
{
}

QVariant CustomerSuggestionListModel::data(const QModelIndex &index, int role) const
{
    const CustomerSuggestion *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case TextRole: return row->message.isEmpty() ? row->displayText() : row->message;
    case IsValidRole: return row->message.isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> CustomerSuggestionListModel::roleNames() const
{
    return {{TextRole, "text"}, {IsValidRole, "isValid"}};
}

void CustomerSuggestionListModel::fillSuggestion(const QString &text)
{
    if (text.trimmed().size() < 3) {
        clearResults();
        return;
    }
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    requestResults(QStringLiteral("customers/search"), {{QStringLiteral("search"), text.mid(start)}},
                   [](const QVariantMap &row) {
                       const auto text = [&row](const char *key) { return row.value(QString::fromLatin1(key)).toString(); };
                       return CustomerSuggestion{text("name"), text("mcNumber"), text("dotNumber"), text("address"),
                                                 text("city"), text("state"), text("zip"), text("country"), QString()};
                   });
}

#include "moc_customersuggestionlistmodel.cpp"
