#pragma once

#include "gui/models/pickers/foundlocation.h"
#include "gui/models/pickers/suggestionslistmodel.h"

#include <QSet>
#include <QVariantMap>

class HttpResult;
class QGeoAddress;

// Places, saved locations and zip codes that match a typed name or address,
// from the server's "locations/search"; each hit is kept with its coordinate
// and address parts, so an editor can copy the chosen one into its record.
class LocationSuggestionListModel : public SuggestionsListModel
{
    Q_OBJECT
    Q_PROPERTY(bool placesSearchAllowed READ placesSearchAllowed CONSTANT)
    // Rows show the place's name in bold, its text escaped: the suggestion list shows
    // them as styled text (every other suggestion list shows plain text).
    Q_PROPERTY(bool styledText READ styledText CONSTANT)

public:
    enum LocationSearchSource {
        Places = 0,
        Locations = 1,
        Zips = 2,
    };
    Q_ENUM(LocationSearchSource)

    enum LocationSearchField {
        Name = 1,
        Address = 2,
    };
    Q_ENUM(LocationSearchField)

    enum Roles {
        TextRole = Qt::UserRole + 1,
        ItemIdRole,
        IsValidRole,
    };

    static constexpr int DefaultMinimumLength = 5;
    static constexpr int ZipsMinimumLength = 3;
    static constexpr int LocationsMinimumLength = 1;

    explicit LocationSuggestionListModel(QObject *parent = nullptr);

    bool placesSearchAllowed() const { return m_placesSearchAllowed; }
    bool styledText() const { return true; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Starts a search; a text below the minimum length (or no source) only clears.
    void search(const QString &text, int byFields, QSet<int> sources);
    void clearLocations();
    bool hasLocation(const QString &id) const;
    FoundLocation locationById(const QString &id) const;
    FoundLocation locationAt(int row) const;
    // The address text of the row named by itemId; empty when there is none.
    Q_INVOKABLE QString getNameById(const QString &itemId) const;

    virtual QString suggestionText(const QVariantMap &item, int byFields) const;
    virtual QString suggestionName(const QVariantMap &item, int byFields) const;

    // The name of a source in the query ("places", "locations", "zips"); empty otherwise.
    static QString locationSearchSourceName(int source);
    // The address text as the reply gave it, else its non-blank parts joined with ", ".
    static QString addressText(const QGeoAddress &address);

private:
    void handleSearchReply(quint64 serial, const HttpResult &result, int byFields);

    QList<FoundLocation> m_store;
    quint64 m_serial = 0;
    bool m_placesSearchAllowed = false;
};
