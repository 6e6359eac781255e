/*
 * Derives an AES-256 key from the shared constants by repeated MD5, then decrypts and
 * authenticates a value with GCM. The failures handled here all give empty bytes, which callers
 * cannot tell from a value that is empty once its padding is removed.
 */
#include "core/security/protectedvalues.h"

#include "core/security/sharedsecrets.h"

// Must precede md5.h, which otherwise does not provide the CryptoPP::Weak namespace used below.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <crypto++/aes.h>
#include <crypto++/filters.h>
#include <crypto++/gcm.h>
#include <crypto++/md5.h>

#include <string>

namespace {

constexpr int kIvSize = 16;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;

using Byte = CryptoPP::byte;

// MD5 of (MD5 of (input followed by suffix)), 16 bytes written to `out`.
void doubleDigest(const Byte *input, size_t size, const QByteArray &suffix, Byte *out)
{
    CryptoPP::Weak::MD5 md5;
    Byte inner[CryptoPP::Weak::MD5::DIGESTSIZE];
    md5.Update(input, size);
    md5.Update(reinterpret_cast<const Byte *>(suffix.constData()), size_t(suffix.size()));
    md5.Final(inner);
    // Final() resets the hash, so the same object can start the second round.
    md5.Update(inner, sizeof inner);
    md5.Final(out);
}

} // namespace

QByteArray decryptServerValue(const QByteArray &data)
{
    // 32 bytes would be IV and tag alone; 33 is the shortest input accepted.
    if (data.size() <= kIvSize + kTagSize)
        return {};
    const std::optional<SharedSecrets> secrets = SharedSecrets::load();
    if (!secrets)
        return {};

    CryptoPP::SecByteBlock key(kKeySize);
    const QByteArray constant = secrets->constant();
    doubleDigest(reinterpret_cast<const Byte *>(constant.constData()), size_t(constant.size()), secrets->suffix(),
                 key.data());
    // The first 16 key bytes, hashed the same way, give bytes 16 to 31. Input and output do not
    // overlap.
    doubleDigest(key.data(), kKeySize / 2, secrets->suffix(), key.data() + kKeySize / 2);

    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption decryption;
        decryption.SetKeyWithIV(key.data(), key.size(), reinterpret_cast<const Byte *>(data.constData()), kIvSize);
        std::string plain;
        // The filter owns the sink, which refers to plain, so plain must be declared first and
        // outlive it.
        CryptoPP::AuthenticatedDecryptionFilter filter(
            decryption, new CryptoPP::StringSink(plain),
            CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, kTagSize);
        filter.Put(reinterpret_cast<const Byte *>(data.constData()) + kIvSize, size_t(data.size() - kIvSize));
        // The tag is checked here; by default a mismatch throws, and the catch below drops
        // whatever was already decrypted into plain.
        filter.MessageEnd();
        if (!filter.GetLastResult())
            return {};
        while (!plain.empty() && plain.back() == '\x01')
            plain.pop_back();
        return QByteArray(plain.data(), qsizetype(plain.size()));
    } catch (const CryptoPP::Exception &) {
        return {};
    }
}
