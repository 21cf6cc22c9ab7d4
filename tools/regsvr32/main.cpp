// regsvr32 [/u] [/s] FILE
// Loads FILE and calls its DllRegisterServer (or DllUnregisterServer with /u). /s shows no message.
// Exit status: 0 done, 1 bad arguments, 3 FILE missing, not a regular file or not loadable,
// 4 no such entry point, 5 the entry point reported a failure.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Exit { Done = 0, BadArguments = 1, LoadFailed = 3, NoEntryPoint = 4, CallFailed = 5 };

bool silent = false;

void Say(FILE* to, const std::string& text)
{
    if (!silent)
        std::fprintf(to, "%s\n", text.c_str());
}

bool IsSwitch(const char* arg, char letter)
{
    return (arg[0] == '/' || arg[0] == '-') && (arg[1] == letter || arg[1] == letter - 'a' + 'A') && arg[2] == '\0';
}

std::string Hex(std::int32_t code)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(code));
    return buf;
}

}  // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    const char* file = nullptr;
    bool badArgument = false;
    for (int i = 1; i < argc; ++i) {
        if (IsSwitch(argv[i], 's'))
            silent = true;
        else if (IsSwitch(argv[i], 'u'))
            unregister = true;
        else if ((argv[i][0] == '/' || argv[i][0] == '-') && argv[i][1] != '\0' && argv[i][2] == '\0')
            badArgument = true;  // a switch this stand-in does not know; longer words are paths
        else if (!file)
            file = argv[i];
        else
            badArgument = true;
    }
    if (badArgument || !file) {
        Say(stderr, "用法: regsvr32 [/u] [/s] 文件名\n/u - 注销服务器\n/s - 无声；不显示消息框");
        return BadArguments;
    }

    const std::string name = file;
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";

    // Load by absolute path: a bare name means the file in the current folder, not a library search.
    char resolved[PATH_MAX];
    if (!realpath(file, resolved)) {
        Say(stderr, "模块“" + name + "”加载失败。\n\n找不到指定的模块。(" + std::strerror(errno) + ")");
        return LoadFailed;
    }
    // Only a regular file can be a module; opening a FIFO or a device would wait forever.
    struct stat st;
    if (stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
        Say(stderr, "模块“" + name + "”加载失败。\n\n该文件不是普通文件，请确保该文件是有效的 DLL 或 OCX 文件。");
        return LoadFailed;
    }
    void* library = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Say(stderr, "模块“" + name + "”加载失败。\n\n请确保该文件是有效的 DLL 或 OCX 文件。\n" + (why ? why : ""));
        return LoadFailed;
    }
    using EntryPoint = std::int32_t (*)();
    auto entry = reinterpret_cast<EntryPoint>(dlsym(library, entryName));
    if (!entry) {
        Say(stderr, "模块“" + name + "”已加载，但找不到入口点 " + entryName + "。\n\n请确保“" + name +
                        "”为有效的 DLL 或 OCX 文件，然后重试。");
        return NoEntryPoint;
    }
    const std::int32_t result = entry();
    if (result < 0) {
        Say(stderr, "模块“" + name + "”已加载，但对 " + entryName + " 的调用失败，错误代码为 " + Hex(result) + "。");
        return CallFailed;
    }
    Say(stdout, name + " 中的 " + entryName + " 已成功。");
    return Done;
}
