#include "platform/SharedLibrary.h"

namespace platform {

SharedLibrary::SharedLibrary(const char* fileName) : library(QString::fromLatin1(fileName))
{
    if (!library.load())
        error = library.errorString();
}

QFunctionPointer SharedLibrary::Symbol(const char* name)
{
    if (!library.isLoaded())
        return nullptr;
    const QFunctionPointer found = library.resolve(name);
    // QLibrary names no reason for a function it does not find.
    if (!found && error.isEmpty())
        error = QStringLiteral("%1: no function %2").arg(library.fileName(), QLatin1String(name));
    return found;
}

} // namespace platform
