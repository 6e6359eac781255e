#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

namespace standin {

// The server-side filters a client may name but never write: "$insql" and
// "$notinsql" name a set of values (a SELECT of one column) that a field is
// tested against, "$sqlreplace" names a condition that takes the client's values
// as bound parameters. Each subsystem registers its own at start-up; a filter is
// either for one collection or, registered without one, for all.
class FilterRegistry
{
public:
    // Gives "SELECT <one column> FROM ... WHERE ..." with bound values.
    using SetFilter = std::function<SqlFragment(const FilterContext &context)>;
    // Gives a condition; on unusable parameters it sets *error and returns an empty fragment.
    using ReplaceFilter = std::function<SqlFragment(const FilterContext &context,
                                                    const QVariantList &params, QString *error)>;

    // The process-wide registry that the server's collections use.
    static FilterRegistry &instance();

    void addSetFilter(const QString &name, SetFilter filter, const QString &collection = {});
    void addReplaceFilter(const QString &name, ReplaceFilter filter, const QString &collection = {});

    // Names compare without regard to case; a filter of the collection wins over a
    // filter for all collections. Null when there is none.
    const SetFilter *setFilter(const QString &collection, const QString &name) const;
    const ReplaceFilter *replaceFilter(const QString &collection, const QString &name) const;

private:
    static QString key(const QString &collection, const QString &name);

    QHash<QString, SetFilter> m_sets;
    QHash<QString, ReplaceFilter> m_replaces;
};

} // namespace standin
