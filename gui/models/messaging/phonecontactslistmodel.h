#pragma once

#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QUrl>

class SmsOperationsHandler;

// The recipients of a bulk text (at most 1000 valid phone numbers, stored as
// added): typed numbers, drivers of a kind, or a saved list file. A send posts
// the one text to all of them in E.164 form in a single request.
class PhoneContactsListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    static constexpr int kCapacity = 1000;

    explicit PhoneContactsListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Adds a valid number; the same stored text twice is refused, with an error
    // only when logDuplicates.
    Q_INVOKABLE void addContact(const QString &phone, const QString &name, bool logDuplicates);
    Q_INVOKABLE void addContact(const QString &phone, const QString &name) { addContact(phone, name, true); }
    Q_INVOKABLE void addContact(const QString &phone) { addContact(phone, QString(), true); }
    Q_INVOKABLE void addPhone(const QString &phone) { addContact(phone, QString(), true); }
    // Each replaces the list with the drivers (of the kind) that have a phone number.
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void addAllCompanyDrivers();
    Q_INVOKABLE void addAllOwnerOperators();
    Q_INVOKABLE void addAllLeasePurchaseDrivers();

    Q_INVOKABLE void sendMessage(const QString &message);
    // The latest send's server job is cancelled; it reports nothing more.
    Q_INVOKABLE void cancelSending();

    // An INI file with the array "contacts" of "Phone" (E.164) and "Name".
    Q_INVOKABLE void saveList(const QUrl &filePath);
    Q_INVOKABLE void openList(const QString &fileName);

    int progress() const { return m_progress; }
    void setProgress(int progress);

    // The recipients as [{"phone", "name"}], numbers as added.
    Q_INVOKABLE QVariantList contactList() const;

    QString phone(int row) const { return m_items.value(row).extraText; }

public slots:
    void showMessage(bool ok, const QString &msg);

signals:
    void message(QString message);
    void progressChanged();
    void finished();

private:
    void addDrivers(const QString &type);
    // Whether phone may be appended; notice tells why not, when that is told.
    bool accepts(const QString &phone, bool logDuplicates, QString &notice) const;

    SmsOperationsHandler *m_handler = nullptr;
    int m_progress = -1;
};
