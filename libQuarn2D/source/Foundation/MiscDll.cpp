// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiscDll.h"

#include <cstdio>
#include <dlfcn.h>

namespace Quarn2D {
namespace Misc {

void* dllOpen(const std::string& path)
{
    // Clears any earlier loader error, so the check below sees only this call's error.
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_GLOBAL | RTLD_LAZY);
    if (const char* error = dlerror()) {
        std::printf("apiDllOpen: <%s>\n", error);
        return nullptr;
    }
    return handle;
}

const void* dllGetSymbol(void* handle, const std::string& name)
{
    if (!handle)
        return nullptr;
    dlerror();
    // A symbol's value may legitimately be null, so failure is judged by dlerror and not by the
    // returned pointer.
    void* symbol = dlsym(handle, name.c_str());
    if (dlerror())
        return nullptr;
    return symbol;
}

int dllClose(void* handle)
{
    if (handle)
        dlclose(handle);
    return 0;
}

} // namespace Misc
} // namespace Quarn2D
