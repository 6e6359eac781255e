#pragma once

#include <QString>

// One start of the accounting SDK proxy ("tallyport" beside the program): the
// request goes in through a temporary file, the answer comes back through a
// second one, both removed afterwards. The proxy always exits with 0, so the
// outcome is judged by the answer and the proxy's standard error alone.
class SdkProxyRun
{
public:
    // Runs the proxy on requestText for companyFile and returns the answer text.
    // An answer that is empty or does not begin with "<" sets failed and errorText.
    QString runSdkProxy(const QString &requestText, const QString &companyFile);

    QString errorText;
    bool failed = false;

    // The proxy program: the environment variable VELQUOR_TALLYPORT when set,
    // else "tallyport/tallyport" in the program's own folder.
    static QString programPath();
    // How long the proxy may run before it is killed (30000 ms); tests shorten it.
    static int timeoutMs();
    static void setTimeoutMs(int ms);
    // Answers larger than this are refused (they cannot be a qbXML answer we use).
    static constexpr qint64 kMaxResponseBytes = 32 * 1024 * 1024;

private:
    void fail(const QString &text);
};
