#pragma once

#include "core/security/passwordbackend.h"

// Credentials in the desktop's secret service (libsecret, else KWallet) through
// qtkeychain. Each target holds one entry whose data records the user name and
// the secret. The plaintext fallback of qtkeychain stays off: without a secret
// service every call fails.
class KeychainPasswordBackend : public PasswordBackend
{
public:
    void store(const QString &target, const Credential &credential, Done done) override;
    void load(const QString &target, Loaded done) override;
    void remove(const QString &target, Done done) override;
};
