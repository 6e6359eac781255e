#include "server/session/policypages.h"

#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"

namespace standin {

namespace {

Response page(const char *title, const char *body)
{
    const QByteArray html = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title
                            + QByteArrayLiteral("</title></head><body><h1>") + title + QByteArrayLiteral("</h1><p>")
                            + body + QByteArrayLiteral("</p></body></html>");
    return Response::raw(html, QByteArrayLiteral("text/html; charset=utf-8"));
}

} // namespace

void PolicyPages::install(Router &rootRouter)
{
    rootRouter.get(QStringLiteral("terms"), [](RequestContext &) {
        return page("Terms and Conditions",
                    "The demo service of this machine. Its data are made up and stay on this machine.");
    }).open();
    rootRouter.get(QStringLiteral("privacy"), [](RequestContext &) {
        return page("Privacy Policy",
                    "The demo service keeps what you enter on this machine only and shares it with nobody.");
    }).open();
}

} // namespace standin
