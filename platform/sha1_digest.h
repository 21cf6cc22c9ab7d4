#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// The SHA-1 digest of bytes (20 bytes), the same as QCryptographicHash's: by the processor's SHA
// instructions where it has them; else from the system's libcrypto once the workbook library has
// brought it into the process (it hashes a month's files several times faster), else from Qt's
// own.
QByteArray Sha1Digest(QByteArrayView bytes);

}  // namespace platform
