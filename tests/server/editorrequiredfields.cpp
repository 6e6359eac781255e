#include "editorrequiredfields.h"

#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/session/loginmodel.h"
#include "gui/tools/catalogues/editfactory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>

namespace {

constexpr int kWaitMs = 20000;

// No request of the client is on its way but the event stream, which stays open.
bool networkIdle()
{
    HttpManager *manager = HttpManager::instance();
    if (!manager)
        return true;
    const auto replies = manager->apiManager()->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        if (reply->isRunning() && !reply->request().url().path().endsWith(QLatin1String("server-events")))
            return false;
    }
    return true;
}

// The text a control shows: a field's, a combo box's current or typed one; empty
// when it shows nothing but blanks or a money sign (the check reads it so too).
QString shownText(const QObject *control)
{
    static const QRegularExpression blank(QStringLiteral("[\\s$]"));
    for (const char *name : {"text", "currentText", "editText"}) {
        const QVariant value = control->property(name);
        if (value.isValid()) {
            const QString text = value.toString().trimmed();
            return QString(text).remove(blank).isEmpty() ? QString() : text;
        }
    }
    return {};
}

// Handles events as they come until `done` holds (true) or ms have passed (false):
// a record loads in a few milliseconds, and its replies are taken as they arrive
// rather than at the next turn of a polling wait.
bool settle(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // Wakes the wait when nothing else comes.
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The controls under `object` that the check highlighted, cleared for the next record.
void takeHighlighted(QObject *object, QSet<QObject *> &seen, QList<EditorRequiredFields::Failure> &failed)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    const QVariant highlighted = object->property("highlightMandatory");
    if (highlighted.isValid() && highlighted.toBool()) {
        const QString field = object->property("bindingProperty").toString();
        failed.append({field.isEmpty() || field == object->objectName()
                           ? object->objectName()
                           : QStringLiteral("%1 (%2)").arg(object->objectName(), field),
                       shownText(object)});
        object->setProperty("highlightMandatory", false);
    }
    for (QObject *child : object->children())
        takeHighlighted(child, seen, failed);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            takeHighlighted(child, seen, failed);
    }
}

} // namespace

EditorRequiredFields::EditorRequiredFields() = default;

EditorRequiredFields::~EditorRequiredFields()
{
    closeWindows();
}

bool EditorRequiredFields::signIn(const QString &host, const QString &email, const QString &password,
                                  const QString &tenant)
{
    closeWindows();
    m_tenant.clear();
    m_error.clear();
    ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, host);
    LoginModel login;
    bool authorized = false;
    QObject::connect(&login, &LoginModel::authorized, [&authorized] { authorized = true; });
    QObject::connect(&login, &LoginModel::error, [this](const QString &text) { m_error = text; });
    // The company is chosen in the list the first answer brings.
    QObject::connect(&login, &LoginModel::tenantSelectionRequired, &login,
                     [&login, tenant] { login.selectTenant(tenant); });
    login.setRemember(false);
    login.setEmail(email);
    login.setPassword(password);
    login.authorize();
    // The field settings and configuration the sign-in asks for come in after it.
    if (!settle([&] { return (authorized && networkIdle()) || !m_error.isEmpty(); }, kWaitMs)
        || !authorized) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the sign-in to %1 got no answer").arg(tenant);
        return false;
    }
    m_tenant = tenant;
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_frame = std::make_unique<QQmlComponent>(m_engine.get(), QUrl(QStringLiteral("qrc:/qml/EditViewPage.qml")));
    }
    if (!m_frame->isReady()) {
        m_error = m_frame->errorString();
        return false;
    }
    return true;
}

bool EditorRequiredFields::opens(const QString &editor)
{
    return EditFactory::declaration(editor).built && window(editor);
}

EditorRequiredFields::Outcome EditorRequiredFields::check(const QString &editor, const Opening &opening)
{
    Outcome outcome;
    QObject *page = window(editor);
    auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
    if (!model) {
        outcome.loadError = QStringLiteral("the editor's window has no model");
        return outcome;
    }
    const QMetaObject *type = model->metaObject();
    for (auto it = opening.properties.cbegin(); it != opening.properties.cend(); ++it) {
        const int index = type->indexOfProperty(it.key().toLatin1().constData());
        if (index >= 0 && type->property(index).isWritable())
            model->setProperty(it.key().toLatin1().constData(), it.value());
    }
    bool loaded = false;
    QString error;
    const QMetaObject::Connection loads = QObject::connect(model, &EditModel::loaded, [&loaded] { loaded = true; });
    const QMetaObject::Connection errors =
        QObject::connect(model, &EditModel::error, [&error](const QString &text) { error = text; });
    QMetaObject::invokeMethod(page, "load", Q_ARG(QVariant, opening.id), Q_ARG(QVariant, false));
    // The load, then what the page asks for once it shows the record (names of
    // picked records, choices of its lists), then the turns that bind them.
    const bool settled = settle([&] { return loaded && !model->loading() && networkIdle(); }, kWaitMs);
    QCoreApplication::processEvents();
    settle(networkIdle, kWaitMs);
    QObject::disconnect(loads);
    QObject::disconnect(errors);
    // A load that found no record leaves its error text (it is cleared as a load starts).
    if (!error.isEmpty() || !model->errorText().isEmpty()) {
        outcome.loadError = error.isEmpty() ? model->errorText() : error;
        return outcome;
    }
    if (!settled || model->itemId() != opening.id) {
        outcome.loadError = settled ? QStringLiteral("the window shows record \"%1\"").arg(model->itemId())
                                    : QStringLiteral("the load did not end");
        return outcome;
    }
    QObject *item = page->property("item").value<QObject *>();
    QVariant passed;
    QMetaObject::invokeMethod(page, "highlightMandatoryFields", Q_RETURN_ARG(QVariant, passed),
                              Q_ARG(QVariant, QVariant::fromValue(item)));
    QSet<QObject *> seen;
    takeHighlighted(item, seen, outcome.failed);
    if (!passed.toBool() && outcome.failed.isEmpty())
        outcome.failed.append({QStringLiteral("(a control the check failed without marking it)"), {}});
    return outcome;
}

QObject *EditorRequiredFields::window(const QString &editor)
{
    if (QObject *made = m_windows.value(editor))
        return made;
    if (!m_frame || !m_frame->isReady())
        return nullptr;
    QObject *page = m_frame->createWithInitialProperties(
        {{QStringLiteral("name"), editor}, {QStringLiteral("width"), 900}, {QStringLiteral("height"), 700}});
    if (page && !page->property("item").value<QObject *>()) {
        delete page;
        page = nullptr;
    }
    if (page)
        m_windows.insert(editor, page);
    return page;
}

void EditorRequiredFields::closeWindows()
{
    qDeleteAll(m_windows);
    m_windows.clear();
}
