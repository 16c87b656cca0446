#pragma once
// A shared library opened when a feature first needs it rather than by the
// loader at every start: the sound server's and the window manager's client
// libraries, which the menu's first frame never calls, cost the start their
// mapping and their relocations otherwise. Once opened a library stays for
// the whole run (they start threads and register handlers of their own).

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

    bool Loaded() const { return handle != nullptr; }
    // The loader's words for the first failure, empty while there was none.
    const QString& Error() const { return error; }

private:
    void* Symbol(const char* name);

    void* handle = nullptr;
    QString error;
};

} // namespace platform
