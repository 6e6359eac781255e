/*
 * Plays the sign-in round trip for accounts that connect at a provider's own pages. The table in
 * kinds() says which page an account uses and what signing in or out writes, and the routes are
 * made from it and from kPages. A login checks the caller and the account, files a PendingSignIn
 * under a random state and redirects to the authorization page. The callback takes that entry out
 * and, on Allow, updates the record with the scope and author filed at login. The pending entries
 * are held in memory, shared between requests and guarded by one mutex.
 */
#include "server/providers/providersignins.h"

#include "server/app/servercontext.h"
#include "server/catalogue/quickbooksonlineroutes.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/securerandom.h"

#include <QHash>
#include <QMutex>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// One provider's pages as the stand-in plays them: "/<segment>/authorize" and
// "/<segment>/callback", and what the authorization page says.
struct SignInPage
{
    QString segment;
    QString title;
    QString request;
};

// A page is recognised by its address: PendingSignIn keeps a pointer and the handlers compare
// pointers. A copy with the same texts would not match, so these objects must stay single and live
// as long as the routes do.
const SignInPage kQuickBooksPage{
    u"quickbooks"_s, u"Connect to QuickBooks"_s,
    u"<h2>Connect Velquor TMS to QuickBooks Online</h2>"
    u"<p>Velquor TMS asks to read and write your company's accounting data.</p>"_s};
const SignInPage kMotivePage{
    u"motive"_s, u"Sign in to Motive"_s,
    u"<h2>Connect Velquor TMS to Motive</h2>"
    u"<p>Velquor TMS asks to read your fleet's drivers, vehicles, logs and fuel card transactions.</p>"_s};
const SignInPage kUberFreightPage{
    u"uberfreight"_s, u"Sign in to Uber Freight"_s,
    u"<h2>Connect Velquor TMS to Uber Freight</h2>"
    u"<p>Velquor TMS asks to search and book loads for your carrier account.</p>"_s};
const SignInPage kApexPage{
    u"apex"_s, u"Sign in to Apex Capital"_s,
    u"<h2>Connect Velquor TMS to Apex Capital</h2>"
    u"<p>Velquor TMS asks to submit your invoices for factoring.</p>"_s};
const SignInPage kGooglePage{
    u"google"_s, u"Sign in with Google"_s,
    u"<h2>Connect Velquor TMS to Gmail</h2><p>Velquor TMS asks to send mail on your behalf.</p>"_s};
const SignInPage kOutlookPage{
    u"outlook"_s, u"Sign in to Outlook"_s,
    u"<h2>Connect Velquor TMS to Outlook</h2><p>Velquor TMS asks to send mail on your behalf.</p>"_s};
const SignInPage kMicrosoftPage{
    u"microsoft"_s, u"Sign in to Microsoft Exchange"_s,
    u"<h2>Connect Velquor TMS to Microsoft Exchange</h2><p>Velquor TMS asks to send mail on your behalf.</p>"_s};
const SignInPage kYahooPage{
    u"yahoo"_s, u"Sign in to Yahoo!"_s,
    u"<h2>Connect Velquor TMS to Yahoo! Mail</h2><p>Velquor TMS asks to send mail on your behalf.</p>"_s};

// The browser routes are registered from this list. A page that kinds() uses but that is absent
// here would leave its logins redirecting to a path without a handler.
const SignInPage *const kPages[] = {&kQuickBooksPage, &kMotivePage, &kUberFreightPage, &kApexPage,
                                    &kGooglePage,     &kOutlookPage, &kMicrosoftPage,  &kYahooPage};

// One kind of account that signs in at its provider's pages.
struct SignInKind
{
    QString collection;
    // "QuickBooks connection", "factoring account": the record in error texts.
    QString record;
    // The provider page the account signs in at; throws ApiError for an account
    // that does not sign in this way.
    std::function<const SignInPage &(const QJsonObject &account, qint64 id)> page;
    // What a sign-in and a sign-out write to the account.
    std::function<QJsonObject()> signedIn = [] { return QJsonObject{{u"loggedIn"_s, true}}; };
    // The defaults suit a kind that keeps nothing but the flag. These members are functions and
    // not fixed objects, so that a value such as a random token is made anew at each call.
    std::function<QJsonObject()> signedOut = [] { return QJsonObject{{u"loggedIn"_s, false}}; };
    // Runs after a sign-out was stored.
    std::function<void(RequestContext &ctx, qint64 id)> afterSignOut;
};

// The page of an account whose text field `field` names `provider`.
std::function<const SignInPage &(const QJsonObject &, qint64)> pageOfProvider(const QString &field,
                                                                               const QString &provider,
                                                                               const SignInPage &page,
                                                                               const QString &refusal)
{
    // page is captured by reference because its address is compared later, so the object passed in
    // must outlive the returned function. The texts are copied. refusal carries a %1 for the
    // account's id.
    return [field, provider, &page, refusal](const QJsonObject &account, qint64 id) -> const SignInPage & {
        if (account.value(field).toString() != provider)
            throw ApiError(400, refusal.arg(id));
        return page;
    };
}

// Picks one of four pages by authType. "Default", "Custom" and an empty value reach the throw, so
// a login for such an account fails before a state is made.
const SignInPage &mailPage(const QJsonObject &account, qint64 id)
{
    const QString provider = account.value(u"authType"_s).toString();
    if (provider == u"Gmail")
        return kGooglePage;
    if (provider == u"Outlook")
        return kOutlookPage;
    if (provider == u"MicrosoftExchange")
        return kMicrosoftPage;
    if (provider == u"Yahoo")
        return kYahooPage;
    throw ApiError(400, u"E-mail sending account %1 does not sign in at a mail provider."_s.arg(id));
}

const QList<SignInKind> &kinds()
{
    // Built once and not changed afterwards: route handlers and pending entries refer to its
    // elements, and a later insertion could move them. An entry that stops short leaves its
    // remaining members at their defaults, so its sign-in and sign-out write just the flag and its
    // afterSignOut is empty.
    static const QList<SignInKind> all{
        {u"quickbooks-providers"_s, u"QuickBooks connection"_s,
         pageOfProvider(u"type"_s, u"Online"_s, kQuickBooksPage,
                        u"QuickBooks connection %1 is not a QuickBooks Online connection."_s),
         [] { return QJsonObject{{u"loggedIn"_s, true}, {u"refreshToken"_s, SecureRandom::token(24)}}; },
         [] { return QJsonObject{{u"loggedIn"_s, false}, {u"refreshToken"_s, u""_s}}; },
         [](RequestContext &ctx, qint64 id) { QuickBooksOnlineRoutes::forgetToken(ctx.session.tenant, id); }},
        {u"fuel-card-providers"_s, u"fuel card provider"_s,
         pageOfProvider(u"provider"_s, u"Motive"_s, kMotivePage, u"Fuel card provider %1 is not a Motive connection."_s),
         [] { return QJsonObject{{u"loggedIn"_s, true}, {u"status"_s, u"Connected"_s}}; },
         [] { return QJsonObject{{u"loggedIn"_s, false}, {u"status"_s, u"Disconnected"_s}}; }},
        {u"factoring-providers"_s, u"factoring account"_s,
         pageOfProvider(u"provider"_s, u"Apex"_s, kApexPage, u"Factoring account %1 is not an Apex Capital account."_s)},
        {u"email-smtp-providers"_s, u"e-mail sending account"_s, &mailPage},
        {u"eld-providers"_s, u"ELD account"_s,
         pageOfProvider(u"provider"_s, u"Motive"_s, kMotivePage, u"ELD account %1 is not a Motive account."_s)},
        {u"load-board-providers"_s, u"load board account"_s,
         pageOfProvider(u"provider"_s, u"UberFreight"_s, kUberFreightPage,
                        u"Load board account %1 is not an Uber Freight account."_s)},
    };
    return all;
}

// The sign-ins under way: the state text the authorization page carries ->
// the record it signs in, with the scope and author of the administrator who
// asked. Never a token.
struct PendingSignIn
{
    // Points into the static list of kinds(), as page points at one of the constants above;
    // neither is owned. Both are needed: fuel card and ELD accounts share the Motive page, so the
    // page alone does not tell which collection to update.
    const SignInKind *kind = nullptr;
    const SignInPage *page = nullptr;
    // Scope and author are copies, because the login request is over by the time the callback
    // needs them.
    RecordScope scope;
    ChangeAuthor author;
    qint64 id = 0;
    // The server clock's second after which the state no longer signs anything in.
    qint64 expires = 0;
};

// How long an authorization page stays good.
constexpr qint64 kSignInSeconds = 10 * 60;

// Must be held around each use of pendingSignIns(), which hands out the bare hash and does not
// lock by itself.
QMutex &signInMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, PendingSignIn> &pendingSignIns()
{
    static QHash<QString, PendingSignIn> pending;
    return pending;
}

QString serverBase(const RequestContext &ctx)
{
    const QByteArray host = ctx.request.header("Host");
    return u"http://"_s + QString::fromLatin1(host.isEmpty() ? QByteArray("127.0.0.1") : host);
}

Response redirect(const QString &location)
{
    Response response = Response::empty(302);
    response.setHeader("Location", location.toUtf8());
    return response;
}

Response html(const QString &title, const QString &body)
{
    return Response::raw((u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>"_s + title
                          + u"</title></head><body style=\"font-family:sans-serif;margin:40px\">"_s + body
                          + u"</body></html>"_s)
                             .toUtf8(),
                         "text/html; charset=utf-8");
}

// An account of the caller's tenant, for the administrators' sign-in routes.
QJsonObject signInAccount(RequestContext &ctx, const SignInKind &kind, qint64 id)
{
    // The rights are checked before the read, so a caller without them does not learn whether the
    // account exists.
    RightsGuard::requireKey(ctx.session, RightsGuard::administratorKey(), kind.record + u's');
    const CollectionSchema &schema = *RecordAccess::store(ctx).catalogue().find(kind.collection);
    const std::optional<QJsonObject> account = RecordAccess::store(ctx).read(schema, RecordAccess::scope(ctx), id);
    if (!account)
        throw ApiError(404, u"There is no %1 %2."_s.arg(kind.record).arg(id));
    return *account;
}

// "<collection>/<id>/login": 302 to the provider's authorization page.
Response providerLogin(RequestContext &ctx, const SignInKind &kind)
{
    const qint64 id = ctx.idParam(u"id"_s);
    // Either call may throw, for a missing account or for one of another provider. Both run before
    // a state exists, so a refused login leaves nothing behind.
    const SignInPage &page = kind.page(signInAccount(ctx, kind, id), id);
    const QString state = SecureRandom::token(16);
    {
        QMutexLocker lock(&signInMutex());
        const qint64 now = ctx.server.clock.nowSeconds();
        // An abandoned sign-in is not taken out by a callback, so each login sweeps away the
        // entries past their time; without this they would pile up.
        pendingSignIns().removeIf([now](const auto &entry) { return entry.value().expires < now; });
        // The values follow the order of PendingSignIn's members. A login at second 1000 expires
        // at 1600: a callback at 1600 still works, one at 1601 does not.
        pendingSignIns().insert(state, PendingSignIn{&kind, &page, RecordAccess::scope(ctx), RecordAccess::author(ctx),
                                                     id, now + kSignInSeconds});
    }
    return redirect(serverBase(ctx) + u'/' + page.segment + u"/authorize?state="_s + state);
}

// The outside authorization page (played here): Allow or Deny.
Response authorizePage(RequestContext &ctx, const SignInPage &page)
{
    const QString state = ctx.request.query().queryItemValue(u"state"_s);
    {
        // The entry is looked up but left in place, so the page can be reloaded. The iterator is
        // not used after the lock ends, when another request may change the hash.
        QMutexLocker lock(&signInMutex());
        const auto pending = pendingSignIns().constFind(state);
        // The state must belong to this page: one made for Google is unknown at Yahoo's. The end
        // test comes first because an end iterator cannot be read.
        if (pending == pendingSignIns().constEnd() || pending->page != &page
            || pending->expires < ctx.server.clock.nowSeconds())
            return html(page.title, u"<p>This sign-in has expired.</p>"_s);
    }
    const QString callback = serverBase(ctx) + u'/' + page.segment + u"/callback?state="_s + state;
    // arg() applies to the joined text of the two links and not to page.request, and puts the same
    // callback into both places. The ampersand is written as an entity because it stands in an
    // HTML attribute.
    return html(page.title, page.request
                                + u"<p><a id=\"allow\" href=\"%1&amp;allow=1\">Allow</a> &nbsp; "
                                  u"<a id=\"deny\" href=\"%1&amp;allow=0\">Deny</a></p>"_s.arg(callback));
}

// Where the authorization page sends the browser back: signs the record in on Allow.
Response authorizeCallback(RequestContext &ctx, const SignInPage &page)
{
    const QUrlQuery query = ctx.request.query();
    const QString state = query.queryItemValue(u"state"_s);
    std::optional<PendingSignIn> pending;
    {
        QMutexLocker lock(&signInMutex());
        // A state brought to another provider's page stays where it is. A matching one is removed
        // under the same lock as the lookup, so two callbacks with one state cannot both get it.
        const auto found = pendingSignIns().constFind(state);
        if (found != pendingSignIns().constEnd() && found->page == &page)
            pending = pendingSignIns().take(state);
        // A state past its time is dropped and signs nothing in.
        if (pending && pending->expires < ctx.server.clock.nowSeconds())
            pending.reset();
    }
    const QString base = serverBase(ctx);
    // On Deny the state is already gone, so going back and choosing Allow ends here as well.
    // Unknown, used and late states get the same answer.
    if (!pending || query.queryItemValue(u"allow"_s) != u"1")
        return redirect(base + u"/integrations?connected=0"_s);
    RecordStore &records = RecordAccess::store(ctx);
    // signedIn() is called only now, so a QuickBooks refresh token is made once the sign-in is
    // allowed and not at login. The mutex is already released, so the write does not hold up other
    // sign-ins.
    records.update(*records.catalogue().find(pending->kind->collection), pending->scope, pending->id,
                   pending->kind->signedIn(), pending->author);
    return redirect(base + u"/integrations?connected=1"_s);
}

Response integrationsPage(RequestContext &ctx)
{
    // Relies on the flag in the address alone and touches no record, so opening this page by hand
    // connects nothing.
    const bool connected = ctx.request.query().queryItemValue(u"connected"_s) == u"1";
    return html(u"Integrations"_s, connected ? u"<p>The connection is made. You may close this window.</p>"_s
                                             : u"<p>The connection was not made.</p>"_s);
}

Response providerLogout(RequestContext &ctx, const SignInKind &kind)
{
    const qint64 id = ctx.idParam(u"id"_s);
    // Called for its checks alone; the account it returns is not needed, since signedOut() does
    // not depend on it.
    signInAccount(ctx, kind, id);
    RecordStore &records = RecordAccess::store(ctx);
    records.update(*records.catalogue().find(kind.collection), RecordAccess::scope(ctx), id, kind.signedOut(),
                   RecordAccess::author(ctx));
    // Empty for the kinds with nothing to clear outside the record. It comes after the update, so
    // an update that throws leaves it unrun.
    if (kind.afterSignOut)
        kind.afterSignOut(ctx, id);
    return Response::json(QJsonObject{});
}

} // namespace

void ProviderSignIns::install(Router &apiRouter, Router &rootRouter)
{
    // The administrators' login and logout under the API; the browser's pages
    // outside it (no session: the state text names the sign-in).
    for (const SignInKind &kind : kinds()) {
        // The handlers keep a reference to an element of the static list, which stays valid after
        // install returns. Taking kind by value in the loop would leave them with a dangling one.
        apiRouter.get(kind.collection + u"/:id/login"_s,
                      [&kind](RequestContext &ctx) { return providerLogin(ctx, kind); });
        apiRouter.post(kind.collection + u"/:id/logout"_s,
                       [&kind](RequestContext &ctx) { return providerLogout(ctx, kind); });
    }
    // Goes through the pages and not the kinds, because Motive serves two kinds and would be
    // registered twice. The pointer is captured by value, as the loop variable does not outlive
    // the loop.
    for (const SignInPage *page : kPages) {
        rootRouter.get(page->segment + u"/authorize"_s, [page](RequestContext &ctx) { return authorizePage(ctx, *page); })
            .open();
        rootRouter.get(page->segment + u"/callback"_s,
                       [page](RequestContext &ctx) { return authorizeCallback(ctx, *page); })
            .open();
    }
    rootRouter.get(u"integrations"_s, &integrationsPage).open();
}

} // namespace standin
