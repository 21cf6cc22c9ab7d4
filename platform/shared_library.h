#pragma once
#include <dlfcn.h>

namespace platform {

// Fills `f` with the function `name` of a library opened with dlopen; false when the library
// lacks it. The libraries the suite opens at their first use (not at a program's start) are
// resolved through it.
template <typename F>
bool ResolveFunction(void* handle, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

}  // namespace platform
