#include "tlsrelay.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

TlsRelay::TlsRelay(quint16 targetPort, QObject *parent)
    : QObject(parent), m_targetPort(targetPort)
{
    if (!QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("No TLS backend.");
        return;
    }
    if (!makeCertificate())
        return;
    QFile keyFile(m_dir.filePath(QStringLiteral("key.pem")));
    if (!keyFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("No key.");
        return;
    }
    const QSslKey key(&keyFile, QSsl::Ec);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(m_certificate);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(config);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this]() {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            relay(client);
    });
    if (!m_server.listen(QHostAddress::LocalHost)) {
        m_error = m_server.errorString();
        return;
    }
    // Clients trust the relay from now on.
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(trusted);
}

TlsRelay::~TlsRelay()
{
    m_server.close();
}

QString TlsRelay::host() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
}

QString TlsRelay::baseUrl() const
{
    return host() + QStringLiteral("/api/app/");
}

bool TlsRelay::makeCertificate()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("No temporary folder.");
        return false;
    }
    QProcess openssl;
    openssl.setWorkingDirectory(m_dir.path());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"),
                   QStringLiteral("cert.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(20000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        m_error = QStringLiteral("The openssl program could not make a certificate: %1")
                      .arg(openssl.errorString() + QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("cert.pem")), QSsl::Pem);
    if (certificates.isEmpty()) {
        m_error = QStringLiteral("The certificate could not be read.");
        return false;
    }
    m_certificate = certificates.first();
    return true;
}

void TlsRelay::relay(QTcpSocket *client)
{
    auto *server = new QTcpSocket(client);
    connect(client, &QTcpSocket::readyRead, server, [client, server]() {
        if (server->state() == QAbstractSocket::ConnectedState)
            server->write(client->readAll());
    });
    connect(server, &QTcpSocket::connected, client, [client, server]() { server->write(client->readAll()); });
    connect(server, &QTcpSocket::readyRead, client, [client, server]() { client->write(server->readAll()); });
    connect(server, &QTcpSocket::disconnected, client, [client]() { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, client, [client, server]() {
        server->disconnectFromHost();
        client->deleteLater();
    });
    server->connectToHost(QHostAddress::LocalHost, m_targetPort);
}

#include "moc_tlsrelay.cpp"
