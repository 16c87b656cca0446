#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* fileName) : handle(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle)
        error = QString::fromLocal8Bit(::dlerror());
}

void* SharedLibrary::Symbol(const char* name)
{
    if (!handle)
        return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle, name);
    if (!found && error.isEmpty()) {
        const char* why = ::dlerror();
        error = why ? QString::fromLocal8Bit(why) : QStringLiteral("%1: no such function").arg(QLatin1String(name));
    }
    return found;
}

} // namespace platform
