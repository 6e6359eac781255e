#include "core/db/releaserows.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

bool isPlainValue(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // The kinds a reply's rows hold, compared by their type's address first.
    if (!type.isValid() || type == QMetaType::fromType<QString>() || type == QMetaType::fromType<qlonglong>()
        || type == QMetaType::fromType<double>() || type == QMetaType::fromType<bool>())
        return true;
    switch (type.id()) {
    case QMetaType::Nullptr:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QVariantList: {
        const auto &list = *static_cast<const QVariantList *>(value.constData());
        return std::all_of(list.cbegin(), list.cend(), isPlainValue);
    }
    case QMetaType::QVariantMap: {
        const auto &map = *static_cast<const QVariantMap *>(value.constData());
        return std::all_of(map.cbegin(), map.cend(), isPlainValue);
    }
    default:
        // Script values, objects and the like belong to the thread that made them.
        return false;
    }
}

void releaseRows(QList<QList<QVariant>> &&rows)
{
    QList<QList<QVariant>> taken = std::move(rows);
    QCoreApplication *application = QCoreApplication::instance();
    // Few rows, shared ones (whoever else holds them frees them) and rows let go of
    // on another thread are freed here.
    if (taken.size() < 32 || !taken.isDetached() || !application || QThread::currentThread() != application->thread())
        return;
    QThreadPool::globalInstance()->start([rows = std::move(taken), application]() mutable {
        const bool plain = std::all_of(rows.cbegin(), rows.cend(), [](const QList<QVariant> &row) {
            return std::all_of(row.cbegin(), row.cend(), isPlainValue);
        });
        if (plain) {
            rows = {};
            return;
        }
        // Something only the window's thread may free: it goes back there.
        QMetaObject::invokeMethod(application, [rows = std::move(rows)]() mutable { rows = {}; }, Qt::QueuedConnection);
    });
}
