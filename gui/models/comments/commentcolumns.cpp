#include "gui/models/comments/commentcolumns.h"

namespace CommentColumns {

std::vector<ColumnSpec> of(Entity entity)
{
    constexpr int left = Qt::AlignLeft;
    constexpr int centre = Qt::AlignCenter;
    using Column = SqlTableColumn;
    const bool carrier = entity == Entity::Carrier;
    const bool driver = entity == Entity::Driver;
    std::vector<ColumnSpec> columns = {
        {-1, "ID", "id", 50, 13, left, Column::None},
        {-1, "Comment Date", "date", 130, 9, centre, Column::DateTime},
        {-1, "Action Date", "actionDate", 110, 9, centre, Column::Date},
        {-1, "Created By", "createdByName", 100, 9, left, Column::None},
        {-1, "User Type", "userType", 110, 9, centre, Column::UserType},
    };
    if (carrier || driver)
        columns.push_back({-1, "Score", "score", carrier ? 50 : 60, 9, centre, Column::None});
    columns.push_back({-1, "Modified By", "modifiedByName", 110, 9, centre, Column::None});
    columns.push_back({-1, "Modified Date", "modifiedDate", 110, 9, centre, Column::DateTime});
    if (!carrier)
        columns.push_back({-1, "Pop-up alert", "alert", 110, 9, centre, Column::YesNo});
    // Only a driver's comment text may be hidden.
    columns.push_back({-1, carrier ? "Comment" : "Comments", "comments", 500, driver ? 9 : 13, left, Column::None});
    return columns;
}

} // namespace CommentColumns
