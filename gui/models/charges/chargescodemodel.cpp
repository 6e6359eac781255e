#include "gui/models/charges/chargescodemodel.h"

#include "gui/models/pickers/chargestypecomboboxlistmodel.h"

#include <QMetaEnum>

ChargesCodeModel::ChargesCodeModel(QObject *parent)
    : CodeEditModel(QStringLiteral("charges-codes"), QStringLiteral("qrc:///qml/pages/edit/ChargesCodePage.qml"), parent)
    , m_typesModel(new ChargesTypeComboBoxListModel(this))
{
}

void ChargesCodeModel::setType(uint type)
{
    assignField(m_type, type);
}

void ChargesCodeModel::readFields(const QVariantMap &row)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<ChargesTypeComboBoxListModel::Type>().keyToValue(
        row.value(QStringLiteral("type")).toString().toLatin1().constData(), &ok);
    m_type = uint(ok ? value : -1);
}

void ChargesCodeModel::writeFields(QVariantMap &body) const
{
    body.insert(QStringLiteral("type"),
                QString::fromLatin1(QMetaEnum::fromType<ChargesTypeComboBoxListModel::Type>().valueToKey(int(m_type))));
}

#include "moc_chargescodemodel.cpp"
