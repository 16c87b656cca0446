#pragma once
// A shared library opened when a feature first needs it rather than by the
// loader at every start: the sound server's and the window manager's client
// libraries, which the menu's first frame never calls, cost the start their
// mapping and their relocations otherwise. Once opened a library stays for
// the whole run (they start threads and register handlers of their own).

#include <QLibrary>
#include <QString>

namespace platform {

class SharedLibrary {
public:
    // Opens the library by its versioned file name ("libpulse.so.0"), as the
    // loader would find it.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points function at the library's function of that name; false (and
    // the reason in Error()) when the library or the function is missing.
    template <typename Function>
    bool Bind(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

    bool Loaded() const { return library.isLoaded(); }
    // The loader's words for the first failure, empty while there was none.
    const QString& Error() const { return error; }

private:
    QFunctionPointer Symbol(const char* name);

    QLibrary library;
    QString error;
};

// The members of a table of functions named by a list macro, each of its
// function's own type, and the binding of each in BindOnce's bindAll (which
// names its library `library`, its table `f` and keeps `all`).
#define VORNDEK_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define VORNDEK_LIBRARY_BIND(name) all = library.Bind(f.name, #name) && all;

// A table of a library's functions, bound at the first call: bindAll binds
// each with SharedLibrary::Bind and says whether all were found. The
// library stays open; when it or a function is missing, the table's ready
// is false and the reason is told once, after `missing`.
template <typename Functions, typename BindAll>
const Functions& BindOnce(const char* fileName, const char* missing, const BindAll& bindAll)
{
    static const Functions functions = [&] {
        static SharedLibrary library(fileName);
        Functions bound;
        bound.ready = bindAll(library, bound);
        if (!bound.ready)
            qWarning("%s: %s", missing, qPrintable(library.Error()));
        return bound;
    }();
    return functions;
}

} // namespace platform
