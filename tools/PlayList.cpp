/*
 * Decides which files count as media and turns chosen names into the bytes of a play list.
 * MakePlayList picks the code page from the storage root, sorts out names that do not survive it,
 * and builds the text from the rest, so numbering and entry count match what is stored.
 */
#include "tools/PlayList.h"

#include "platform/CodePage.h"

#include <array>

namespace {

// The array's size must equal the number of entries: a spare element would be an empty extension,
// which every name ends with.
constexpr std::array<QLatin1String, 22> kMediaExtensions{{
    QLatin1String(".mpg"), QLatin1String(".mp3"), QLatin1String(".mp2"), QLatin1String(".mp1"),
    QLatin1String(".wav"), QLatin1String(".wax"), QLatin1String(".wvx"), QLatin1String(".wmx"),
    QLatin1String(".asx"), QLatin1String(".m3u"), QLatin1String(".divx"), QLatin1String(".wma"),
    QLatin1String(".wmv"), QLatin1String(".wm"), QLatin1String(".asf"), QLatin1String(".avi"),
    QLatin1String(".mkv"), QLatin1String(".mka"), QLatin1String(".mp4"), QLatin1String(".m4a"),
    QLatin1String(".ogg"), QLatin1String(".ogm"),
}};

} // namespace

bool IsMediaFileName(const QString& name)
{
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
        return false;
    for (const QLatin1String& extension : kMediaExtensions) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList MediaFilesOf(const QStringList& folderNames)
{
    QStringList media;
    for (const QString& name : folderNames) {
        if (media.size() >= kMaxMediaFiles)
            break;
        if (IsMediaFileName(name))
            media << name;
    }
    return media;
}

QString PlayListText(const QStringList& names)
{
    QString entries;
    // Names are appended after arg() has filled in the number, so a "%1" inside a file name stays
    // as it is.
    for (qsizetype k = 0; k < names.size(); ++k)
        entries += QStringLiteral("File%1=").arg(k + 1) + names[k] + QStringLiteral("\r\n");
    return QStringLiteral("[playlist]\r\n") + entries
           + QStringLiteral("NumberOfEntries=%1\r\nVersion=2\r\n").arg(names.size());
}

// The comparison is exact: another letter case or a closing backslash selects Korean.
int PlayListCodePage(const QString& storageRoot)
{
    return storageRoot == QLatin1String("\\Storage Card") ? platform::codepage::Ansi()
                                                          : platform::codepage::kKorean;
}

PlayListFile MakePlayList(const QStringList& names, const QString& storageRoot)
{
    const int codePage = PlayListCodePage(storageRoot);
    const QStringList readBack
        = platform::codepage::DecodePieces(platform::codepage::EncodePieces(names, codePage), codePage);
    PlayListFile file;
    // Pairs by position, so readBack must hold one piece for each name, in the same order.
    for (qsizetype i = 0; i < names.size(); ++i)
        (readBack[i] == names[i] ? file.written : file.leftOut) << names[i];
    if (!file.written.isEmpty())
        file.bytes = platform::codepage::Encode(PlayListText(file.written), codePage);
    return file;
}
