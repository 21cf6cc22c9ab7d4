#include "platform/sha1_digest.h"

#include "platform/shared_library.h"

#include <QCryptographicHash>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <link.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define QUILLET_SHA_EXTENSIONS 1
#endif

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

#ifdef QUILLET_SHA_EXTENSIONS
// The processor's own SHA-1 rounds (with SSSE3 and SSE4.1 around them), asked of it once.
bool hasShaExtensions()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1))
            return false;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
    }();
    return has;
}

// SHA-1's compression of whole 64-byte blocks into the state (a, b, c, d, e) by the processor's
// SHA instructions: each four rounds in one instruction, the message schedule four words at a
// time. Word k of the schedule (W[4k..4k+3]) lives in msg[k % 4] and is made from words k-4 to
// k-1 over the three groups of rounds before it is used.
__attribute__((target("sha,ssse3,sse4.1"))) void compressBlocks(std::uint32_t state[5], const unsigned char* data,
                                                                 size_t blocks)
{
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i msg[4];
        __m128i e = e0;
        __m128i before = abcd;  // the state before the last group of rounds, whose a gives the next e
        // Unrolled, every index below is a constant: the schedule stays in registers.
#pragma GCC unroll 20
        for (int i = 0; i < 20; ++i) {
            __m128i& w = msg[i % 4];
            if (i < 4)
                w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
            e = i == 0 ? _mm_add_epi32(e, w) : _mm_sha1nexte_epu32(before, w);
            before = abcd;
            switch (i / 5) {  // the round function, one for each twenty rounds
            case 0: abcd = _mm_sha1rnds4_epu32(abcd, e, 0); break;
            case 1: abcd = _mm_sha1rnds4_epu32(abcd, e, 1); break;
            case 2: abcd = _mm_sha1rnds4_epu32(abcd, e, 2); break;
            default: abcd = _mm_sha1rnds4_epu32(abcd, e, 3); break;
            }
            if (i >= 1 && i <= 16)
                msg[(i + 3) % 4] = _mm_sha1msg1_epu32(msg[(i + 3) % 4], w);
            if (i >= 2 && i <= 17)
                msg[(i + 2) % 4] = _mm_xor_si128(msg[(i + 2) % 4], w);
            if (i >= 3 && i <= 18)
                msg[(i + 1) % 4] = _mm_sha1msg2_epu32(msg[(i + 1) % 4], w);
        }
        e0 = _mm_sha1nexte_epu32(before, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

// SHA-1 of the bytes: the whole blocks straight from them, then the last bytes with the padding
// (0x80, zeros, the length in bits big-endian) in one or two blocks of their own.
QByteArray shaExtensionsDigest(QByteArrayView bytes)
{
    std::uint32_t state[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = static_cast<size_t>(bytes.size());
    const size_t whole = size / 64;
    compressBlocks(state, data, whole);
    unsigned char last[128] = {};
    const size_t rest = size - whole * 64;
    if (rest > 0)
        std::memcpy(last, data + whole * 64, rest);
    last[rest] = 0x80;
    const size_t lastBlocks = rest < 56 ? 1 : 2;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        last[lastBlocks * 64 - 1 - static_cast<size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    compressBlocks(state, last, lastBlocks);
    QByteArray digest(20, Qt::Uninitialized);
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<char>(state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}
#endif

}  // namespace

QByteArray Sha1Digest(QByteArrayView bytes)
{
#ifdef QUILLET_SHA_EXTENSIONS
    // No library is asked, so none sets itself up (reading its configuration) at the first
    // digest, and none looks its algorithm up at every one.
    if (hasShaExtensions())
        return shaExtensionsDigest(bytes);
#endif
    if (const CryptoLibrary* c = crypto()) {
        QByteArray digest(20, '\0');
        c->SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), size_t(bytes.size()),
                reinterpret_cast<unsigned char*>(digest.data()));
        return digest;
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

}  // namespace platform
