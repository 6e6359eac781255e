#include "server/catalogue/factoringaccounts.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

#include <QStringList>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kFactoringAccounts = u"factoring-providers"_s;
constexpr int kFactoringProviderChanged = 1005;

// The providers as the client's enumeration names and numbers them, with the keys an
// account of each keeps ("sendOnlyApprovedOrdersFiles" is "approved" here).
struct FactoringProvider
{
    const char16_t *name;
    int number;
    const char16_t *keys;
};

const FactoringProvider kProviders[] = {
    {u"Empty", 0, u"approved"},
    {u"CustomerEmail", 1, u""},
    {u"FactoringEmail", 2, u"approved subject email mergeFiles sendSubmittalForm"},
    {u"Compass", 3, u"approved host user password"},
    {u"RTSFinancial", 4, u"approved host user password client"},
    {u"EngageFinancial", 5, u"approved host user password"},
    {u"OTRCapital", 6, u"approved host user password client"},
    {u"TBSFactoring", 7, u"approved email client"},
    {u"WinFactor", 8, u"approved host user password"},
    {u"TAFS", 10, u"approved user password accessKey matchInvoicesByDriver testEnv"},
    {u"Triumph", 11, u"approved host user password"},
    {u"SaintJohn", 12, u"approved client testEnv"},
    {u"Apex", 13, u"approved testEnv"},
    {u"WexCapital", 14, u"approved host user password"},
    {u"LovesFinancial", 15, u"approved email submittalFormEmail client"},
    {u"PorterFreight", 16, u"approved accessKey"},
};

const FactoringProvider *providerNamed(const QString &name)
{
    for (const FactoringProvider &provider : kProviders) {
        if (name == QStringView(provider.name))
            return &provider;
    }
    return nullptr;
}

const QStringList kTexts{u"subject"_s, u"email"_s, u"host"_s, u"user"_s, u"password"_s, u"client"_s, u"accessKey"_s};
const QStringList kFlags{u"mergeFiles"_s, u"sendSubmittalForm"_s, u"matchInvoicesByDriver"_s, u"testEnv"_s};
// The keys a save blanks for a provider that does not take them, the secrets aside
// (a blank secret clears what the store keeps, which a read does not show).
const QStringList kBlankable{u"subject"_s,   u"email"_s,    u"host"_s,
                             u"user"_s,      u"client"_s,   u"submittalFormEmail"_s,
                             u"mergeFiles"_s, u"sendSubmittalForm"_s, u"matchInvoicesByDriver"_s,
                             u"testEnv"_s,   u"sendOnlyApprovedOrdersFiles"_s};

// An ed25519 key pair in OpenSSH's spelling: the public line and the private key's seed
// (base64).
QPair<QString, QString> makeKeyPair(qint64 id)
{
    CryptoPP::AutoSeededRandomPool random;
    const CryptoPP::ed25519::Signer signer(random);
    const auto &privateKey = dynamic_cast<const CryptoPP::ed25519PrivateKey &>(signer.GetPrivateKey());
    const QByteArray seed(reinterpret_cast<const char *>(privateKey.GetPrivateKeyBytePtr()),
                          int(CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH));
    const QByteArray point(reinterpret_cast<const char *>(privateKey.GetPublicKeyBytePtr()),
                           int(CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH));
    auto field = [](const QByteArray &bytes) {
        const quint32 size = quint32(bytes.size());
        QByteArray out;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((size >> shift) & 0xff));
        return out + bytes;
    };
    const QByteArray blob = field("ssh-ed25519") + field(point);
    const QString line = u"ssh-ed25519 %1 triumph-%2@velquor"_s.arg(QString::fromLatin1(blob.toBase64())).arg(id);
    return {line, QString::fromLatin1(seed.toBase64())};
}

} // namespace

QJsonObject FactoringAccounts::normalizedBody(RequestContext &ctx, bool created, QJsonObject body)
{
    QJsonObject before;
    if (!created) {
        RecordStore &store = RecordAccess::store(ctx);
        const qint64 id = ctx.idParam(u"id"_s);
        const std::optional<QJsonObject> stored = store.read(*store.catalogue().find(kFactoringAccounts),
                                                             RecordAccess::scope(ctx), id,
                                                             QStringList{u"provider"_s} + kBlankable);
        if (!stored)
            throw ApiError(404, u"There is no factoring account %1."_s.arg(id));
        before = *stored;
    }
    // The sign-in's state and the key pair are the server's own.
    for (const QString &owned : {u"loggedIn"_s, u"publicKey"_s, u"privateKey"_s})
        body.remove(owned);
    const bool providerSent = body.contains(u"provider"_s);
    const QJsonValue named = providerSent ? body.value(u"provider"_s) : before.value(u"provider"_s);
    if (!named.isString() && !named.isNull() && !named.isUndefined())
        throw ApiError(400, u"\"provider\" must be a text."_s);
    // An account written without one has none ("Empty"); a name must be an enumerator's.
    const QString name = named.toString();
    const FactoringProvider *provider = providerNamed(!providerSent && name.isEmpty() ? u"Empty"_s : name);
    if (!provider)
        throw ApiError(400, u"\"%1\" is no factoring provider."_s.arg(name));
    const QStringList keys = QString::fromUtf16(provider->keys).split(u' ', Qt::SkipEmptyParts);
    for (const QString &text : kTexts) {
        if (!keys.contains(text))
            body.insert(text, QString());
    }
    for (const QString &flag : kFlags) {
        if (!keys.contains(flag))
            body.insert(flag, false);
    }
    if (!keys.contains(u"approved"_s))
        body.insert(u"sendOnlyApprovedOrdersFiles"_s, false);
    if (!keys.contains(u"submittalFormEmail"_s))
        body.insert(u"submittalFormEmail"_s, QString());
    // A blank over a value the account never held is no change (an editor sends every
    // text and flag, those its provider does not take as "" and false), so it is not
    // written.
    if (!created) {
        for (const QString &name : kBlankable) {
            const QJsonValue value = body.value(name);
            const QJsonValue held = before.value(name);
            const bool blank = value.isBool() ? !value.toBool() : value.isString() && value.toString().isEmpty();
            if (body.contains(name) && blank && (held.isNull() || held.isUndefined() || held == value))
                body.remove(name);
        }
    }
    return body;
}

void FactoringAccounts::checkWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    if (!body.contains(u"testEnv"_s) || RightsGuard::holds(ctx.session, QLatin1String(RightsGuard::kStaffClaim)))
        return;
    const bool wanted = body.value(u"testEnv"_s).toBool();
    if (wanted == before.value(u"testEnv"_s).toBool())
        return;
    // Leaving the test environment with a change to a provider that has none is the
    // blank every such change brings; entering it stays the staff's.
    const FactoringProvider *provider =
        body.contains(u"provider"_s) ? providerNamed(body.value(u"provider"_s).toString()) : nullptr;
    if (!wanted && provider && !QStringView(provider->keys).contains(u"testEnv"))
        return;
    throw ApiError(403, u"Only the service's staff may change \"testEnv\"."_s);
}

void FactoringAccounts::changed(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    if (!ctx.server.events)
        return;
    const QString action = before.isEmpty() ? u"create"_s : after.isEmpty() ? u"delete"_s : u"update"_s;
    const QJsonObject &record = after.isEmpty() ? before : after;
    const FactoringProvider *provider = providerNamed(record.value(u"provider"_s).toString());
    ctx.server.events->publish(ctx.session.tenant, 0, kFactoringProviderChanged,
                               {{u"action"_s, action},
                                {u"id"_s, record.value(u"id"_s)},
                                {u"provider"_s, provider ? provider->number : -1}});
}

Response FactoringAccounts::publicKey(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(kFactoringAccounts);
    RightsGuard::require(ctx.session, schema, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> account = store.read(schema, RecordAccess::scope(ctx), id);
    if (!account)
        throw ApiError(404, u"There is no factoring account %1."_s.arg(id));
    if (account->value(u"provider"_s).toString() != u"Triumph")
        throw ApiError(404, u"Factoring account %1 is not a Triumph account: it has no public key."_s.arg(id));
    QString line = account->value(u"publicKey"_s).toString();
    if (line.isEmpty()) {
        // Made on the first request and kept: the provider is given this public half once.
        const auto [publicLine, seed] = makeKeyPair(id);
        store.update(schema, RecordAccess::scope(ctx), id,
                     RecordAccess::protectSecrets(ctx, schema, {{u"publicKey"_s, publicLine}, {u"privateKey"_s, seed}}),
                     RecordAccess::author(ctx));
        line = publicLine;
    }
    return Response::raw(line.toUtf8() + '\n', "application/octet-stream");
}

} // namespace standin
