#include "server/maps/trackingapproutes.h"

#include "server/app/servercontext.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/security/protectedvaluecipher.h"
#include "server/storage/database.h"

#include <QSqlQuery>
#include <QUrlQuery>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr char kCookie[] = "tracking_session";
constexpr char kLoginPath[] = "/client/trucks/login";

QByteArray page(const QString &title, const QString &body)
{
    return (u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>"_s + title
            + u"</title><style>body{font-family:sans-serif;margin:40px;background:#f4f6fb;color:#1f2a44}"
              "input{display:block;margin:8px 0;padding:6px;width:260px}button{padding:6px 18px}"
              ".error{color:#b00020}</style></head><body>"_s
            + body + u"</body></html>"_s)
        .toUtf8();
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The login whose account signed this visitor in; empty for none.
QString signedInLogin(const RequestContext &ctx)
{
    const QByteArray cookies = ctx.request.header("Cookie");
    for (const QByteArray &part : cookies.split(';')) {
        const QByteArray cookie = part.trimmed();
        if (cookie.startsWith(QByteArray(kCookie) + '='))
            return QString::fromUtf8(QByteArray::fromPercentEncoding(cookie.mid(int(qstrlen(kCookie)) + 1)));
    }
    return {};
}

Response redirect(const QByteArray &location)
{
    Response response = Response::raw({}, "text/plain", 302);
    response.setHeader("Location", location);
    return response;
}

Response loginPage(const QString &message = {})
{
    return Response::raw(
        page(u"Sign in"_s,
             u"<h2>GPS tracking</h2>"_s
                 + (message.isEmpty() ? QString() : u"<p class=\"error\" id=\"login-error\">"_s + escaped(message) + u"</p>"_s)
                 + u"<form method=\"post\" action=\""_s + QLatin1String(kLoginPath)
                 + u"\"><input id=\"mat-input-0\" name=\"login\" placeholder=\"Login\">"
                   "<input id=\"mat-input-1\" name=\"password\" type=\"password\" placeholder=\"Password\">"
                   "<button class=\"login-btn\" type=\"submit\">Log in</button></form>"_s),
        "text/html; charset=utf-8");
}

// Whether an active ELD account of any tenant has this login and password.
bool accepted(RequestContext &ctx, const QString &login, const QString &password)
{
    if (login.isEmpty() || password.isEmpty() || !ctx.server.cipher || !ctx.server.records)
        return false;
    RecordStore &store = *ctx.server.records;
    const QString table = store.catalogue().find(u"eld-providers"_s)->storageTable();
    QSqlQuery found = store.database().exec(
        u"SELECT \"password\" FROM \""_s + table + u"\" WHERE \"provider\" = ? AND \"active\" = 1 AND \"login\" = ?"_s,
        {u"ELD"_s, login});
    while (found.next()) {
        if (ctx.server.cipher->decryptFromBase64(found.value(0).toString()) == password)
            return true;
    }
    return false;
}

Response trucksPage(RequestContext &ctx, const QString &unit)
{
    const QString login = signedInLogin(ctx);
    if (login.isEmpty())
        return redirect(kLoginPath);
    const QString heading = unit.isEmpty() ? u"Trucks"_s : u"Truck "_s + escaped(unit);
    return Response::raw(page(heading, u"<h2 id=\"heading\">"_s + heading + u"</h2><p id=\"account\">Signed in as "_s
                                           + escaped(login) + u"</p>"_s),
                         "text/html; charset=utf-8");
}

Response signIn(RequestContext &ctx)
{
    const QUrlQuery form(QString::fromUtf8(QByteArray(ctx.request.body).replace('+', ' ')));
    const QString login = form.queryItemValue(u"login"_s, QUrl::FullyDecoded);
    const QString password = form.queryItemValue(u"password"_s, QUrl::FullyDecoded);
    if (!accepted(ctx, login, password))
        return loginPage(u"Wrong login or password."_s);
    Response response = redirect("/client/trucks");
    response.setHeader("Set-Cookie", QByteArray(kCookie) + '=' + login.toUtf8().toPercentEncoding()
                                         + "; Path=/client; HttpOnly; SameSite=Lax");
    return response;
}

} // namespace

void TrackingAppRoutes::install(Router &rootRouter)
{
    rootRouter.get(u"client/trucks"_s, [](RequestContext &ctx) { return trucksPage(ctx, {}); }).open();
    rootRouter.get(u"client/trucks/login"_s, [](RequestContext &) { return loginPage(); }).open();
    rootRouter.post(u"client/trucks/login"_s, signIn).open();
    rootRouter.get(u"client/trucks/:unit"_s, [](RequestContext &ctx) { return trucksPage(ctx, ctx.param(u"unit"_s)); })
        .open();
}

} // namespace standin
