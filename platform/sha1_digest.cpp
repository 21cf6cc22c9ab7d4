#include "platform/sha1_digest.h"

#include "platform/shared_library.h"

#include <QCryptographicHash>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <link.h>

namespace platform {
namespace {

// OpenSSL's one-call digest: unsigned char* SHA1(const unsigned char* d, size_t n, unsigned char* md).
struct CryptoLibrary {
    unsigned char* (*SHA1)(const unsigned char*, size_t, unsigned char*) = nullptr;
};

// The system's libcrypto once it is in the process (the workbook library brings it at the
// first save): loading it only to hash would cost more than it saves.
const CryptoLibrary* crypto()
{
    static std::atomic<const CryptoLibrary*> found{nullptr};
    if (const CryptoLibrary* c = found.load(std::memory_order_acquire))
        return c;
    // Looked for among the objects loaded, which asks nothing of the file system.
    const char* loaded = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            for (const char* soname : {"libcrypto.so.3", "libcrypto.so.1.1"}) {
                const char* name = info->dlpi_name;
                const char* slash = name ? std::strrchr(name, '/') : nullptr;
                if (slash && std::strcmp(slash + 1, soname) == 0) {
                    *static_cast<const char**>(data) = soname;
                    return 1;
                }
            }
            return 0;
        },
        &loaded);
    if (loaded) {
        const char* soname = loaded;
        QString unused;
        if (const CryptoLibrary* c = OpenLibraryOnce<CryptoLibrary>(soname, QString(), unused, [](void* handle, CryptoLibrary& l) {
                return ResolveFunction(handle, "SHA1", l.SHA1) ? nullptr : "SHA1";
            })) {
            found.store(c, std::memory_order_release);
            return c;
        }
    }
    return nullptr;
}

}  // namespace

QByteArray Sha1Digest(QByteArrayView bytes)
{
    if (const CryptoLibrary* c = crypto()) {
        QByteArray digest(20, '\0');
        c->SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), size_t(bytes.size()),
                reinterpret_cast<unsigned char*>(digest.data()));
        return digest;
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

}  // namespace platform
