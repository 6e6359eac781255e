#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

class ComboBoxListModel;
class HttpResult;
class LoadBoardEquipmentTypeListModel;
class MultiComboBoxModel;
class QAbstractListModel;
class ZipSuggestionListModel;

// The editor of one truck's capacity posting on the DAT load board: a new posting
// starts from the truck's defaults and is posted; a posted one is loaded back from
// the board, refreshed, updated or withdrawn. The page limits what may be entered.
class PostTruckDATModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ZipSuggestionListModel *originSuggestionModel READ originSuggestionModel CONSTANT)
    Q_PROPERTY(ZipSuggestionListModel *destinationSuggestionModel READ destinationSuggestionModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *equipmentTypeModel READ equipmentTypeModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *contactModel READ contactModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *statesModel READ statesModel CONSTANT)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin NOTIFY dataChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY dataChanged)
    Q_PROPERTY(QString destinationZip READ destinationZip WRITE setDestinationZip NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QDate availableFrom READ availableFrom WRITE setAvailableFrom NOTIFY dataChanged)
    Q_PROPERTY(QDate availableTo READ availableTo WRITE setAvailableTo NOTIFY dataChanged)
    Q_PROPERTY(QDateTime postDate READ postDate WRITE setPostDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime updateDate READ updateDate WRITE setUpdateDate NOTIFY dataChanged)
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY dataChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(double minRpM READ minRpM WRITE setMinRpM NOTIFY dataChanged)
    Q_PROPERTY(bool ltl READ ltl WRITE setLtl NOTIFY dataChanged)
    Q_PROPERTY(bool isExposed READ isExposed WRITE setIsExposed NOTIFY dataChanged)
    Q_PROPERTY(bool isCommentMandatory READ isCommentMandatory WRITE setIsCommentMandatory NOTIFY dataChanged)
    Q_PROPERTY(QString referenceId READ referenceId WRITE setReferenceId NOTIFY dataChanged)
    Q_PROPERTY(QString postingId READ postingId WRITE setPostingId NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(PostTruckDATModel::ContactType contactVia READ contactVia WRITE setContactVia NOTIFY dataChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool destinationEditable READ destinationEditable NOTIFY destinationEditableChanged)

public:
    enum ContactType {
        Phone = 0,
        Cell = 1,
        Email = 2,
    };
    Q_ENUM(ContactType)

    enum DestinationType {
        Place = 0,
        Area = 1,
        Open = 2,
    };
    Q_ENUM(DestinationType)

    explicit PostTruckDATModel(QObject *parent = nullptr);

    ZipSuggestionListModel *originSuggestionModel() const { return m_originSuggestions; }
    ZipSuggestionListModel *destinationSuggestionModel() const { return m_destinationSuggestions; }
    QAbstractListModel *equipmentTypeModel() const;
    ComboBoxListModel *contactModel() const { return m_contacts; }
    MultiComboBoxModel *statesModel() const { return m_states; }

    QString origin() const { return m_origin; }
    void setOrigin(const QString &value) { assignField(m_origin, value); }
    QString destination() const { return m_destination; }
    void setDestination(const QString &value) { assignField(m_destination, value); }
    QString destinationZip() const { return m_destinationZip; }
    void setDestinationZip(const QString &value) { assignField(m_destinationZip, value); }
    QString equipmentType() const { return m_equipmentType; }
    void setEquipmentType(const QString &value) { assignField(m_equipmentType, value); }
    QDate availableFrom() const { return m_availableFrom; }
    void setAvailableFrom(const QDate &value) { assignField(m_availableFrom, value); }
    QDate availableTo() const { return m_availableTo; }
    void setAvailableTo(const QDate &value) { assignField(m_availableTo, value); }
    QDateTime postDate() const { return m_postDate; }
    void setPostDate(const QDateTime &value) { assignField(m_postDate, value); }
    QDateTime updateDate() const { return m_updateDate; }
    void setUpdateDate(const QDateTime &value) { assignField(m_updateDate, value); }
    int length() const { return m_length; }
    void setLength(int value) { assignField(m_length, value); }
    int weight() const { return m_weight; }
    void setWeight(int value) { assignField(m_weight, value); }
    double minRpM() const { return m_minRpM; }
    // A NaN on either side counts as a change.
    void setMinRpM(double value);
    bool ltl() const { return m_ltl; }
    void setLtl(bool value) { assignField(m_ltl, value); }
    bool isExposed() const { return m_isExposed; }
    void setIsExposed(bool value) { assignField(m_isExposed, value); }
    bool isCommentMandatory() const { return m_isCommentMandatory; }
    void setIsCommentMandatory(bool value) { assignField(m_isCommentMandatory, value); }
    QString referenceId() const { return m_referenceId; }
    void setReferenceId(const QString &value) { assignField(m_referenceId, value); }
    QString postingId() const { return m_postingId; }
    void setPostingId(const QString &value) { assignField(m_postingId, value); }
    QString comments() const { return m_comments; }
    void setComments(const QString &value) { assignField(m_comments, value); }
    ContactType contactVia() const { return m_contactVia; }
    void setContactVia(ContactType value) { assignField(m_contactVia, value); }
    bool processing() const { return m_processing; }
    void setProcessing(bool on);
    bool destinationEditable() const;

    // The origin and place destination as the board needs them; truck and company ids.
    QString originCity() const { return m_originCity; }
    QString originState() const { return m_originState; }
    QString originZip() const { return m_originZip; }
    QString destinationCity() const { return m_destinationCity; }
    QString destinationState() const { return m_destinationState; }
    QString truckId() const { return m_truckId.text(); }
    QString companyId() const { return m_companyId.text(); }

    // The request bodies: the posting's key (get, refresh, delete), a new posting, an update.
    QJsonObject postingKeyBody() const;
    QJsonObject postBody() const;
    QJsonObject updateBody() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void deleteTruck();
    Q_INVOKABLE void prepareAndLoad(const QString &truckId, const QString &companyId, const QString &postingId);
    Q_INVOKABLE void prepareAndLoad(const QString &truckId, const QString &companyId);
    Q_INVOKABLE void prepareAndLoad(uint truckId, const QString &companyId, const QString &postingId);
    Q_INVOKABLE void prepareAndLoad(uint truckId, const QString &companyId);
    Q_INVOKABLE void clearOriginInfo();
    Q_INVOKABLE void clearDestinationInfo();
    Q_INVOKABLE void fillOriginInfo(int index);
    Q_INVOKABLE void fillDestinationInfo(int index);
    // Completes the destination from the city and state a typed zip resolved to.
    Q_INVOKABLE void updateDestination(const QString &city, const QString &state);
    Q_INVOKABLE void loadTruck();

signals:
    void forceClose();
    void processingChanged();
    void destinationEditableChanged();
    void postingIdChanged(QString id);

protected slots:
    void clearData() override;
    void loadNew() override;
    void saveItem() override;

private:
    void prepare(const QString &truckId, const QString &companyId, const QString &postingId);
    // Posts body to path; the reply goes to handler.
    void send(const QString &path, const QJsonObject &body, void (PostTruckDATModel::*handler)(const HttpResult &));
    // The fields an update and a post have in common.
    QJsonObject truckData() const;
    QJsonObject destinationBody() const;
    QStringList checkedStates() const;
    void onStatesChanged();

    void applyPostingInfo(const HttpResult &result);
    // Whether the reply listed no provider errors (a failed call counts as none).
    bool applyPostedTruck(const HttpResult &result);
    void onPostedTruckLoaded(const HttpResult &result);
    void onUpdated(const HttpResult &result);
    void applyPostResult(const HttpResult &result);
    void applyDeleteResult(const HttpResult &result);
    void readPostedTruck(const QJsonObject &data);
    // Emits the board's error lines as one error; returns them joined.
    QString showProviderErrors(const QJsonArray &errors);

    ZipSuggestionListModel *m_originSuggestions;
    ZipSuggestionListModel *m_destinationSuggestions;
    LoadBoardEquipmentTypeListModel *m_equipmentTypes;
    ComboBoxListModel *m_contacts;
    MultiComboBoxModel *m_states;

    QString m_origin;
    QString m_originCity;
    QString m_originState;
    QString m_originZip;
    QString m_destination;
    QString m_destinationCity;
    QString m_destinationState;
    QString m_destinationZip;
    QString m_equipmentType;
    QDate m_availableFrom;
    QDate m_availableTo;
    QDateTime m_postDate;
    QDateTime m_updateDate;
    int m_length = 1;
    int m_weight = 1;
    double m_minRpM = 0;
    bool m_ltl = false;
    bool m_isExposed = false;
    bool m_isCommentMandatory = false;
    QString m_referenceId;
    QString m_postingId;
    QString m_comments;
    ContactType m_contactVia = Phone;
    bool m_processing = false;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_companyId;
};
