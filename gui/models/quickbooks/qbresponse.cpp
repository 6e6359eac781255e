/*
 * Holds the parts shared by desktop and online replies: the stored text, the desktop default of
 * isOnline and the metatype registration.
 */
#include "gui/models/quickbooks/qbresponse.h"

#include <QMetaType>

QBResponse::QBResponse()
{
    registerSharedType();
}

QBResponse::QBResponse(const QString &text)
    : m_text(text)
{
}

bool QBResponse::isOnline() const
{
    return false;
}

void QBResponse::registerSharedType()
{
    // A function-local static is initialised once even when threads race, so later calls cost only
    // a check.
    static const bool registered = [] {
        qRegisterMetaType<QBResponseShared>("QBResponseShared");
        const QMetaType from = QMetaType::fromType<QBResponseShared>();
        const QMetaType to = QMetaType::fromType<QObject *>();
        // Registering a converter for the same pair twice makes Qt warn.
        if (!QMetaType::hasRegisteredConverterFunction(from, to))
            QMetaType::registerConverter<QBResponseShared, QObject *>(
                [](const QBResponseShared &response) -> QObject * { return response.data(); });
        return true;
    }();
    Q_UNUSED(registered)
}

#include "moc_qbresponse.cpp"
