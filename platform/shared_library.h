#pragma once
#include <QString>

#include <dlfcn.h>
#include <mutex>

namespace platform {

// Fills `f` with the function `name` of a library opened with dlopen; false when the library
// lacks it.
template <typename F>
bool ResolveFunction(void* handle, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

// A library the suite opens at its first use rather than at a program's start, and its table of
// functions: opened by `soname` on the first call, the table filled by `fill(handle, table)`,
// which returns the name of the first function the library lacks (null when none). Returns the
// table, or null with `error` naming the library by what it is for (`what`: "工作簿", "打印");
// a later call tries again.
template <typename Table, typename Fill>
const Table* OpenLibraryOnce(const char* soname, const QString& what, QString& error, Fill fill)
{
    static std::mutex mutex;
    static Table library{};
    static bool opened = false;
    const std::lock_guard<std::mutex> lock(mutex);
    if (opened)
        return &library;
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QStringLiteral("不能载入%1程序库 %2（%3）").arg(what, QLatin1String(soname), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    Table table{};
    if (const char* missing = fill(handle, table)) {
        error = QStringLiteral("%1程序库 %2 缺少函数 %3").arg(what, QLatin1String(soname), QLatin1String(missing));
        dlclose(handle);
        return nullptr;
    }
    library = table;
    opened = true;
    return &library;
}

}  // namespace platform
