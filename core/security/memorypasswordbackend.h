#pragma once

#include "core/security/passwordbackend.h"

#include <QHash>

// Credentials held in memory for the life of the object. Used by tests and by
// anything that must not touch the user's real credential store.
class MemoryPasswordBackend : public PasswordBackend
{
public:
    void store(const QString &target, const Credential &credential, Done done) override;
    void load(const QString &target, Loaded done) override;
    void remove(const QString &target, Done done) override;

    // An unavailable store fails every call, as a locked or missing keyring does.
    void setAvailable(bool available) { m_available = available; }
    bool contains(const QString &target) const { return m_credentials.contains(target); }

private:
    QHash<QString, Credential> m_credentials;
    bool m_available = true;
};
