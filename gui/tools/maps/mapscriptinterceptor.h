#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// Sends the map pages' requests for their providers' scripts, which name the
// vendors' public addresses, to the addresses the settings name instead (the
// stand-in under ./run and in tests). Requests for anything else pass untouched.
class MapScriptInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    // The public addresses the map pages load their scripts from.
    static constexpr char kGoogleMapsScriptBase[] = "https://maps.googleapis.com/maps/api/js";
    static constexpr char kTrimbleMapsLibrary[] = "https://maps.alk.com/api/1.2/alkmaps.js";

    // The redirections as the settings name them when it is made.
    explicit MapScriptInterceptor(QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // Puts one interceptor (owned by the profile) on a page's web profile;
    // false when the object is no web profile.
    static bool install(QObject *profile);

private:
    QList<QPair<QString, QString>> m_redirects;   // public prefix -> configured prefix
};
