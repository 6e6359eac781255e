#include "gui/models/groups/truckgroupseditmodel.h"

#include "gui/models/highlights/highlightsetsmodel.h"

#include <QVariantMap>

TruckGroupsEditModel::TruckGroupsEditModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TruckGroupsPage.qml"), parent)
    , m_highlightSetsModel(new HighlightSetsModel(this))
{
    connect(m_highlightSetsModel, &HighlightSetsModel::error, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

void TruckGroupsEditModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("truck-groups")),
                   .invalidText = tr("The group has no valid id."),
                   .read = [this] {
                       m_name = recordData.value(QStringLiteral("name")).toString();
                       m_color = recordData.value(QStringLiteral("color")).toString();
                       // Null or missing gives the empty text, which the key stores as "no preset".
                       m_highlightSetId = DB::ForeignKey(recordData.value(QStringLiteral("highlightSetId")).toString());
                   }});
}

void TruckGroupsEditModel::saveItem()
{
    const QString segment = isNew() ? QString() : DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && segment.isEmpty()) {
        setErrorText(tr("The group has no valid id."));
        emit saved(false);
        return;
    }
    // A preset id that is no number goes back as read, for the server to refuse,
    // rather than as 0, which would take the group's preset away.
    bool number = false;
    m_highlightSetId.text().toULongLong(&number);
    const QVariant preset = !m_highlightSetId.isValid() || number ? QVariant::fromValue(m_highlightSetId)
                                                                   : QVariant(m_highlightSetId.text());
    sendRecord(QStringLiteral("truck-groups"), QStringLiteral("truck-groups/") + segment,
               {{QStringLiteral("name"), m_name},
                {QStringLiteral("color"), m_color},
                {QStringLiteral("highlightSetId"), preset}});
}

#include "moc_truckgroupseditmodel.cpp"
