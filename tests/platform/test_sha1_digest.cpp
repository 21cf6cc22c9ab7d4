#include "platform/sha1_digest.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

#include <dlfcn.h>

using platform::Sha1Digest;

// The digest a fingerprint is made of is SHA-1's whichever computes it (the processor's SHA
// instructions where it has them, else a library): the same bytes as Qt's own for lengths around
// the 64-byte blocks and the padding's second block and for a month's file, before the system's
// libcrypto is in the process and after.
class TestSha1Digest : public QObject {
    Q_OBJECT
private slots:
    void sameAsQt()
    {
        QRandomGenerator random(49);
        for (bool withCrypto : {false, true}) {
            if (withCrypto)
                QVERIFY(dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL) || dlopen("libcrypto.so.1.1", RTLD_NOW | RTLD_LOCAL));
            for (const int size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 127, 128, 300000}) {
                QByteArray bytes(size, Qt::Uninitialized);
                for (char& b : bytes)
                    b = char(random.bounded(256));
                QCOMPARE(Sha1Digest(bytes), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSha1Digest)
#include "test_sha1_digest.moc"
