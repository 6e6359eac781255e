#include "core/security/protectedvalues.h"
#include "core/security/sharedsecrets.h"
#include "standinserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <crypto++/aes.h>
#include <crypto++/filters.h>
#include <crypto++/gcm.h>

// Values enciphered here the way the server does it, with the key derived by the
// test's own code (Qt's MD5), so the client's derivation is checked, not restated.
class TestProtectedValues : public QObject
{
    Q_OBJECT

private:
    enum Mutation { Intact, FlipIv, FlipCiphertext, FlipTag, Truncate };

    QTemporaryDir m_dir;
    const QByteArray m_constant = QByteArray::fromHex("00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const QByteArray m_suffix = QByteArray::fromHex("a1b2c3d4e5");

    static QByteArray twice(const QByteArray &input, const QByteArray &suffix)
    {
        const QByteArray inner = QCryptographicHash::hash(input + suffix, QCryptographicHash::Md5);
        return QCryptographicHash::hash(inner, QCryptographicHash::Md5);
    }

    static QByteArray keyFor(const QByteArray &constant, const QByteArray &suffix)
    {
        const QByteArray first = twice(constant, suffix);
        return first + twice(first, suffix);
    }

    static QByteArray encipher(const QByteArray &key, const QByteArray &plain)
    {
        const QByteArray iv = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");
        CryptoPP::GCM<CryptoPP::AES>::Encryption encryption;
        encryption.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte *>(key.constData()), size_t(key.size()),
                                reinterpret_cast<const CryptoPP::byte *>(iv.constData()), size_t(iv.size()));
        std::string out;
        CryptoPP::AuthenticatedEncryptionFilter filter(encryption, new CryptoPP::StringSink(out), false, 16);
        filter.Put(reinterpret_cast<const CryptoPP::byte *>(plain.constData()), size_t(plain.size()));
        filter.MessageEnd();
        return iv + QByteArray(out.data(), qsizetype(out.size()));
    }

    QString writeSecrets(const QString &name, const QByteArray &contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void useSecrets(const QString &path) { qputenv("VELQUOR_SHARED_SECRETS", path.toUtf8()); }

    QByteArray validSecretsFile()
    {
        return "[ProtectedValues]\nConstant=" + m_constant.toHex() + "\nSuffix=" + m_suffix.toHex() + "\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useSecrets(writeSecrets(QStringLiteral("shared-secrets.ini"), validSecretsFile()));
    }

    void decrypt_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("mutation");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("round trip") << QByteArray("map-key-1234") << int(Intact) << QByteArray("map-key-1234");
        QTest::newRow("non-ASCII text") << QString::fromUtf8("Пароль-ü").toUtf8() << int(Intact)
                                        << QString::fromUtf8("Пароль-ü").toUtf8();
        QTest::newRow("one byte of ciphertext (33 bytes)") << QByteArray("x") << int(Intact) << QByteArray("x");
        QTest::newRow("no ciphertext (32 bytes)") << QByteArray() << int(Intact) << QByteArray();
        QTest::newRow("two padding bytes") << QByteArray("secret\x01\x01") << int(Intact) << QByteArray("secret");
        QTest::newRow("only padding") << QByteArray("\x01\x01\x01") << int(Intact) << QByteArray();
        QTest::newRow("inner 0x01 kept") << QByteArray("a\x01" "b\x01") << int(Intact) << QByteArray("a\x01" "b");
        QTest::newRow("flipped IV bit") << QByteArray("secret") << int(FlipIv) << QByteArray();
        QTest::newRow("flipped ciphertext bit") << QByteArray("secret") << int(FlipCiphertext) << QByteArray();
        QTest::newRow("altered tag") << QByteArray("secret") << int(FlipTag) << QByteArray();
        QTest::newRow("truncated tag") << QByteArray("secret") << int(Truncate) << QByteArray();
    }

    void decrypt()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, mutation);
        QFETCH(QByteArray, expected);

        QByteArray value = encipher(keyFor(m_constant, m_suffix), plain);
        QCOMPARE(value.size(), 32 + plain.size());
        switch (Mutation(mutation)) {
        case Intact:
            break;
        case FlipIv:
            value[3] = char(value[3] ^ 0x10);
            break;
        case FlipCiphertext:
            value[16] = char(value[16] ^ 0x01);
            break;
        case FlipTag:
            value[value.size() - 1] = char(value[value.size() - 1] ^ 0x80);
            break;
        case Truncate:
            value.chop(1);
            break;
        }
        QCOMPARE(decryptServerValue(value), expected);
        QCOMPARE(decryptServerValue(value), expected); // no state between calls
    }

    void emptyAndShortInput()
    {
        QCOMPARE(decryptServerValue(QByteArray()), QByteArray());
        QCOMPARE(decryptServerValue(QByteArray(32, 'a')), QByteArray());
        // The callers' lenient Base64 decoding of an empty JSON value gives no bytes.
        QCOMPARE(decryptServerValue(QByteArray::fromBase64("")), QByteArray());
    }

    void otherConstants()
    {
        QByteArray otherConstant = m_constant;
        otherConstant[0] = char(otherConstant[0] ^ 1);
        QCOMPARE(decryptServerValue(encipher(keyFor(otherConstant, m_suffix), "secret")), QByteArray());
        QCOMPARE(decryptServerValue(encipher(keyFor(m_constant, "abcde"), "secret")), QByteArray());
    }

    // Values the stand-in server enciphered with the secrets it shares with the client,
    // taken through the callers' recipe: UTF-8, Base64 decoding, decryption, UTF-8.
    void standInValues()
    {
        StandInServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        useSecrets(server.secretsPath());
        for (const QString &plain : {QStringLiteral("maps-key-7f3a"), QStringLiteral("x"),
                                     QString::fromUtf8("секрет ✓ 42"), QStringLiteral("a fairly long analytics secret value")}) {
            const QString sent = server.protect(plain);
            QVERIFY(!sent.isEmpty());
            QCOMPARE(QString::fromUtf8(decryptServerValue(QByteArray::fromBase64(sent.toUtf8()))), plain);
        }
        useSecrets(m_dir.filePath(QStringLiteral("shared-secrets.ini"))); // other constants
        QCOMPARE(decryptServerValue(QByteArray::fromBase64(server.protect(QStringLiteral("secret")).toUtf8())),
                 QByteArray());
    }

    void unusableSecretsFile_data()
    {
        QTest::addColumn<QByteArray>("contents");

        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("short constant") << QByteArray("[ProtectedValues]\nConstant=0011\nSuffix=a1b2c3d4e5\n");
        QTest::newRow("non-hex suffix") << ("[ProtectedValues]\nConstant=" + m_constant.toHex() + "\nSuffix=a1b2c3d4zz\n");
        QTest::newRow("wrong group") << ("[Other]\nConstant=" + m_constant.toHex() + "\nSuffix=a1b2c3d4e5\n");
    }

    void unusableSecretsFile()
    {
        QFETCH(QByteArray, contents);

        const QString path = contents.isEmpty() ? m_dir.filePath(QStringLiteral("absent.ini"))
                                                : writeSecrets(QStringLiteral("bad.ini"), contents);
        useSecrets(path);
        QVERIFY(!SharedSecrets::load());
        QCOMPARE(decryptServerValue(encipher(keyFor(m_constant, m_suffix), "secret")), QByteArray());
        useSecrets(m_dir.filePath(QStringLiteral("shared-secrets.ini")));
        QCOMPARE(decryptServerValue(encipher(keyFor(m_constant, m_suffix), "secret")), QByteArray("secret"));
    }
};

QTEST_GUILESS_MAIN(TestProtectedValues)
#include "tst_protectedvalues.moc"
