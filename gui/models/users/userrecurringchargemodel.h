/*
 * Declares an edit model whose fields fall into two groups. The plain ones are written through
 * assignField() or assignIdField() and share the dataChanged signal. The six bindable ones (day,
 * schedule, two limits and two flags) are Qt property objects with a signal each, so they can
 * depend on one another through bindings and be watched by the notifiers at the end of the class.
 * Assigning a plain value to a bindable field ends its binding, so the order of writes matters
 * wherever a flag is still meant to follow another field.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QProperty>
#include <QString>

// The class holds and returns these models by pointer, so declarations are enough here; code that
// calls into them needs their own headers.
class ChargesTypeComboBoxListModel;
class RecurringComboBoxListModel;
class WeekDayComboBoxListModel;

// The editor of one recurring charge of a staff user: the plan from which the
// server makes the user's charges weekly or biweekly on a day of the week, or
// monthly, from a start date to an optional end date, capped by an amount or by
// a number of charges. The flags that say which day and which limit apply are
// bound to the schedule and the limits, and reset the value they make unused.
class UserRecurringChargeModel : public EditModel
{
    Q_OBJECT
    // A ChargesTypeComboBoxListModel::Type value; -1 for a name the enumeration lacks.
    Q_PROPERTY(int type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(ChargesTypeComboBoxListModel *typeModel READ typeModel CONSTANT)
    // A WeekDayComboBoxListModel::WeekDay value.
    Q_PROPERTY(int deductionDay READ deductionDay WRITE setDeductionDay NOTIFY deductionDayChanged BINDABLE
                   bindableDeductionDay)
    Q_PROPERTY(WeekDayComboBoxListModel *deductionDayModel READ deductionDayModel CONSTANT)
    // A RecurringComboBoxListModel::Recurring value.
    Q_PROPERTY(int recurring READ recurring WRITE setRecurring NOTIFY recurringChanged BINDABLE bindableRecurring)
    Q_PROPERTY(RecurringComboBoxListModel *recurringModel READ recurringModel CONSTANT)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString chargesCodeId READ chargesCodeId WRITE setChargesCodeId NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(double rateLimit READ rateLimit WRITE setRateLimit NOTIFY rateLimitChanged BINDABLE bindableRateLimit)
    Q_PROPERTY(quint64 countLimit READ countLimit WRITE setCountLimit NOTIFY countLimitChanged BINDABLE
                   bindableCountLimit)
    Q_PROPERTY(QDate startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(QDate endDate READ endDate WRITE setEndDate NOTIFY dataChanged)
    // Whether the limit is a number of charges; follows countLimit > 0 until first written.
    Q_PROPERTY(bool isNumericChargeLimit READ isNumericChargeLimit WRITE setIsNumericChargeLimit NOTIFY
                   isNumericChargeLimitChanged BINDABLE bindableIsNumericChargeLimit)
    // Whether the schedule needs a day of the week (weekly and biweekly plans).
    Q_PROPERTY(bool isDeductionDayAvailable READ isDeductionDayAvailable WRITE setIsDeductionDayAvailable NOTIFY
                   isDeductionDayAvailableChanged BINDABLE bindableIsDeductionDayAvailable)

public:
    explicit UserRecurringChargeModel(QObject *parent = nullptr);
    ~UserRecurringChargeModel() override;

    int type() const { return m_type; }
    // The plain setters leave both the comparison and the announcement to the base class helpers,
    // so a new plain field should be written the same way and name dataChanged as its notifier.
    void setType(int type) { assignField(m_type, type); }
    ChargesTypeComboBoxListModel *typeModel() const { return m_typeModel; }
    // Reading a bindable field inside a binding registers it as a dependency, so a binding that
    // calls this getter is evaluated again when the day changes.
    int deductionDay() const { return m_deductionDay; }
    void setDeductionDay(int day);
    // The returned QBindable works on m_deductionDay itself. A value or binding set through it
    // does not pass through setDeductionDay(), so logic placed in that setter is not run for such
    // writes. The same holds for bindableRecurring() and setRecurring().
    QBindable<int> bindableDeductionDay() { return &m_deductionDay; }
    WeekDayComboBoxListModel *deductionDayModel() const { return m_deductionDayModel; }
    int recurring() const { return m_recurring; }
    void setRecurring(int recurring);
    QBindable<int> bindableRecurring() { return &m_recurring; }
    RecurringComboBoxListModel *recurringModel() const { return m_recurringModel; }
    // Ids are text at the interface and DB::ForeignKey inside; text() makes the conversion on the
    // way out and assignIdField() takes the text on the way in.
    QString accountId() const { return m_accountId.text(); }
    void setAccountId(const QString &id) { assignIdField(m_accountId, id); }
    QString chargesCodeId() const { return m_chargesCodeId.text(); }
    void setChargesCodeId(const QString &id) { assignIdField(m_chargesCodeId, id); }
    QString description() const { return m_description; }
    void setDescription(const QString &text) { assignField(m_description, text); }
    QString userId() const { return m_userId.text(); }
    void setUserId(const QString &id) { assignIdField(m_userId, id); }
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &id) { assignIdField(m_invoicingCompanyId, id); }
    double rate() const { return m_rate; }
    void setRate(double rate) { assignField(m_rate, rate); }
    double rateLimit() const { return m_rateLimit; }
    // The property object emits rateLimitChanged itself, and only if the value differs: writing 50
    // over 50 emits nothing, while 50 over 0 emits once. No emit belongs in this setter.
    void setRateLimit(double limit) { m_rateLimit = limit; }
    QBindable<double> bindableRateLimit() { return &m_rateLimit; }
    quint64 countLimit() const { return m_countLimit; }
    // The type is unsigned, so a negative number must be refused before it gets here; converted,
    // it would become a huge limit instead of none.
    void setCountLimit(quint64 limit) { m_countLimit = limit; }
    QBindable<quint64> bindableCountLimit() { return &m_countLimit; }
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date) { assignField(m_startDate, date); }
    QDate endDate() const { return m_endDate; }
    void setEndDate(const QDate &date) { assignField(m_endDate, date); }
    bool isNumericChargeLimit() const { return m_isNumericChargeLimit; }
    // Ends the flag's binding to countLimit for the rest of the model's life.
    void setIsNumericChargeLimit(bool numeric) { m_isNumericChargeLimit = numeric; }
    // Gives access to setBinding(), the way to make the flag follow other properties again after a
    // plain write.
    QBindable<bool> bindableIsNumericChargeLimit() { return &m_isNumericChargeLimit; }
    bool isDeductionDayAvailable() const { return m_isDeductionDayAvailable; }
    // A write replaces any binding on the flag, which then keeps the written value until the next
    // write or a new binding.
    void setIsDeductionDayAvailable(bool available) { m_isDeductionDayAvailable = available; }
    QBindable<bool> bindableIsDeductionDayAvailable() { return &m_isDeductionDayAvailable; }

signals:
    // The property macros below take these signals by address and emit them when a stored value
    // changes, also when the change comes from a binding and no setter was called.
    void isNumericChargeLimitChanged();
    void rateLimitChanged();
    void countLimitChanged();
    void recurringChanged();
    void deductionDayChanged();
    void isDeductionDayAvailableChanged();

protected slots:
    // Assigning defaults to the bindable members while clearing has a side effect: each assignment
    // also removes the binding of that member.
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();

    // The three pointers are exposed as CONSTANT properties, so QML does not watch them for
    // changes. They have no default value either: the constructor has to set them, and they must
    // stay the same afterwards.
    ChargesTypeComboBoxListModel *m_typeModel;
    WeekDayComboBoxListModel *m_deductionDayModel;
    RecurringComboBoxListModel *m_recurringModel;
    // Has no default initializer, so it must be given a value before type() is called. As -1 is a
    // possible value, check it before using it as an index.
    int m_type;
    DB::ForeignKey m_accountId;
    DB::ForeignKey m_chargesCodeId;
    QString m_description;
    DB::ForeignKey m_userId;
    DB::ForeignKey m_invoicingCompanyId;
    double m_rate = 0;
    // A default QDate is null, and isValid() tells it from a real date. Null orders before every
    // valid date, so a test such as startDate <= endDate fails for a plan without an end date.
    QDate m_startDate;
    QDate m_endDate;
    // The macros work out the owning object from the member's offset in the class, so these
    // properties cannot be moved out of it. The numbers start at 0 and the two flags at false, and
    // no signal is emitted for these initial values.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(UserRecurringChargeModel, int, m_deductionDay, 0,
                                         &UserRecurringChargeModel::deductionDayChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(UserRecurringChargeModel, int, m_recurring, 0,
                                         &UserRecurringChargeModel::recurringChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(UserRecurringChargeModel, double, m_rateLimit, 0,
                                         &UserRecurringChargeModel::rateLimitChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(UserRecurringChargeModel, quint64, m_countLimit, 0,
                                         &UserRecurringChargeModel::countLimitChanged)
    Q_OBJECT_BINDABLE_PROPERTY(UserRecurringChargeModel, bool, m_isNumericChargeLimit,
                               &UserRecurringChargeModel::isNumericChargeLimitChanged)
    Q_OBJECT_BINDABLE_PROPERTY(UserRecurringChargeModel, bool, m_isDeductionDayAvailable,
                               &UserRecurringChargeModel::isDeductionDayAvailableChanged)
    QPropertyNotifier m_dayAvailabilityHandler;
    // A QPropertyNotifier keeps its callback registered only while it lives, hence members and not
    // locals. Being declared last, both are destroyed first, before the properties above them.
    QPropertyNotifier m_limitKindHandler;
};
