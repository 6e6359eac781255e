#include "gui/models/pickers/zipsuggestionlistmodel.h"

#include "gui/models/pickers/locationsuggestionlistmodel.h"
#include "gui/models/pickers/replyrows.h"

#include <QRegularExpression>

ZipSuggestionListModel::ZipSuggestionListModel(QObject *parent)
    : SearchResultListModel(parent)
{
}

QVariant ZipSuggestionListModel::data(const QModelIndex &index, int role) const
{
    const ZipSuggestion *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case TextRole: return row->text.isEmpty() ? row->displayText() : row->text;
    case ZipRole: return row->zip;
    case IsValidRole: return row->text.isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> ZipSuggestionListModel::roleNames() const
{
    return {{TextRole, "text"}, {ZipRole, "zip"}, {IsValidRole, "isValid"}};
}

bool ZipSuggestionListModel::isSearchable(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("([0-9]{5})|([A-VXY][0-9][A-Z] [0-9][A-Z][0-9])"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Runs of letters, digits, . ' ( ) and blanks, separated by one white-space
    // character or a hyphen. Written without nested repetition of the runs, so a
    // failing text is rejected in linear time.
    static const QRegularExpression city(
        QStringLiteral("^[a-zA-Z0-9.'() ]+(?:[\\t\\n\\x0B\\f\\r-][a-zA-Z0-9.'() ]+)*$"));
    if (text.size() < 3)
        return false;
    return code.match(text).hasMatch() || city.match(text).hasMatch();
}

void ZipSuggestionListModel::fillSuggestion(const QString &text)
{
    if (!isSearchable(text)) {
        clearResults();
        return;
    }
    requestResults(
        QStringLiteral("locations/search"),
        {{QStringLiteral("source"),
          QStringLiteral("[\"%1\"]").arg(LocationSuggestionListModel::locationSearchSourceName(LocationSuggestionListModel::Zips))},
         {QStringLiteral("sourceLimit"), QStringLiteral("10")},
         {QStringLiteral("search"), text}},
        [](const QVariantMap &row) {
            ZipSuggestion zip;
            zip.city = row.value(QStringLiteral("city")).toString();
            zip.zip = row.value(QStringLiteral("zip")).toString();
            zip.state = row.value(QStringLiteral("state")).toString();
            zip.latitude = replyNumber(row, QStringLiteral("latitude"));
            zip.longitude = replyNumber(row, QStringLiteral("longitude"));
            return zip;
        });
}

#include "moc_zipsuggestionlistmodel.cpp"
