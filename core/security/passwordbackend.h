#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Where remembered passwords are kept: one credential per target name, holding
// the user name it belongs to and the secret. Implementations answer through the
// callback, at once or later from the event loop, exactly once per call.
class PasswordBackend
{
public:
    enum class Status { Ok, NotFound, Failed };

    struct Credential
    {
        QString userName;
        QByteArray secret;
    };

    using Done = std::function<void(Status)>;
    using Loaded = std::function<void(Status, const Credential &)>;

    virtual ~PasswordBackend() = default;

    // Stores the credential under the target, replacing any earlier one.
    virtual void store(const QString &target, const Credential &credential, Done done) = 0;
    virtual void load(const QString &target, Loaded done) = 0;
    // Removes the target's credential, whatever user it holds.
    virtual void remove(const QString &target, Done done) = 0;
};
