#pragma once
// A small owned wide-character string: the file name a picture holder
// remembers. Its buffer grows in steps that leave 16 characters of room
// beyond the length that made it grow, and it never shrinks, so setting
// names of similar length over and over does not allocate.
//
// A null QString stands for a missing text.

#include <QString>
#include <QtGlobal>

#include <memory>

class CNameString {
public:
    explicit CNameString(const QString& text = QString());
    virtual ~CNameString();
    CNameString(const CNameString&) = delete;
    CNameString& operator=(const CNameString&) = delete;

    // A missing text frees the buffer; any other text is copied in with
    // its terminator.
    void Set(const QString& text);
    // Makes room for n characters and the terminator. Always true.
    bool Reserve(quint32 n);
    // Equal without regard to letter case. Without a buffer, a missing text
    // counts as equal and any other is compared with the empty text.
    bool Equals(const QString& text) const;

    quint32 Length() const { return length; }
    quint32 Capacity() const { return capacity; }
    bool HasBuffer() const { return buffer != nullptr; }
    QString Text() const;

private:
    std::unique_ptr<char16_t[]> buffer;
    quint32 length = 0;
    quint32 capacity = 0;
};
