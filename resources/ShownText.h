#pragma once
// A text the launcher shows: its source text (the device's Korean) and the
// context it is translated in. It is looked up in the installed translation
// each time it becomes a QString, so it shows in the language chosen at
// start-up wherever it is used. Declare one with the source inside
// QT_TRANSLATE_NOOP and the same context on both sides, so that lupdate
// finds it:
//
//   inline constexpr ShownText kNotice{"messages", QT_TRANSLATE_NOOP("messages", "알림")};
//
// Texts that are written into files or name things on the device (folder
// names, font faces) are plain QStrings, never ShownTexts.

#include <QCoreApplication>
#include <QString>
#include <utility>

namespace texts {

class ShownText {
public:
    constexpr ShownText(const char* context, const char* source) : context_(context), source_(source) {}

    QString Text() const { return QCoreApplication::translate(context_, source_); }
    operator QString() const { return Text(); }
    template <typename... Args>
    QString arg(Args&&... args) const
    {
        return Text().arg(std::forward<Args>(args)...);
    }

    const char* Context() const { return context_; }
    // The untranslated text, UTF-8.
    const char* Source() const { return source_; }

private:
    const char* context_;
    const char* source_;
};

inline QString operator+(const QString& text, const ShownText& shown)
{
    return text + shown.Text();
}

inline QString operator+(const ShownText& shown, const QString& text)
{
    return shown.Text() + text;
}

} // namespace texts
