#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QImage;

namespace standin {

struct ServerContext;

// The demo company: two tenants ("northwind-freight", "northwind-logistics"),
// an administrator in both, a member of the service's own staff administering the
// first, a dispatcher with limited rights in the first and
// three more dispatchers whose sign-in asks for a code, a new password or consent,
// their company settings, and a few media items. Passwords come from the
// server's settings, never from here.
class DemoSeed
{
public:
    static const QString kAdministratorEmail;
    static const QString kDispatcherEmail;
    // The service's own staff, an administrator of the freight tenant (user id 0 to the client).
    static const QString kStaffEmail;
    // Dispatchers of the freight tenant whose sign-in asks for one more step.
    static const QString kVerifyEmail;          // a mailed verification code
    static const QString kNewPasswordEmail;     // a new password
    static const QString kConsentEmail;         // consent to the policies
    static const QString kFreightTenant;
    static const QString kLogisticsTenant;

    // Fills an empty store, all or nothing. `passwordHash` is the stored form of
    // the demo password.
    static void apply(ServerContext &server, const QString &passwordHash);
    // True when the store holds no accounts yet.
    static bool isEmpty(const ServerContext &server);
    // A one-page PDF showing one line of text, and a picture as PNG, for demo files.
    static QByteArray onePagePdf(const QByteArray &text);
    static QByteArray png(const QImage &image);
    // The bytes `draw` makes, made once per process under `key`: a demo picture or
    // PDF depends only on what its key names, and every test reset seeds them again.
    static QByteArray drawnOnce(const QString &key, const std::function<QByteArray()> &draw);
};

} // namespace standin
