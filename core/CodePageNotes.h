#pragma once
// Notes of the settings files that the store wrote in a code page although
// their bytes would read as UTF-8 (see TextReading.h): a file nobody changed
// since it was written is then read in the code page it was written in.
//
// The notes are derived data (platform/DerivedData.h), one small file per
// settings file, holding its code page and a digest of the bytes written. A
// note that is lost or no longer matches the file leaves the reading rule to
// decide, as for any file the store did not write.

#include <QByteArray>
#include <QString>
#include <optional>

namespace code_page_notes {

void Note(const QString& path, const QByteArray& bytes, int codePage);
// The code page the bytes were written in, when the store wrote exactly
// these bytes at that path.
std::optional<int> Noted(const QString& path, const QByteArray& bytes);

} // namespace code_page_notes
