#include "core/IniStore.h"

#include "platform/CodePage.h"
#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "platform/MessageBox.h"
#include "resources/Texts.h"

#include <climits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStorageMacro = QStringLiteral("%STORAGE%");
// The storage root whose saves use the ANSI code page instead of 949.
const QString kStorageCard = QStringLiteral("\\Storage Card");
constexpr int kMaxProgramPath = 260;

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The cannot-open message for the folder holding path.
void ShowCannotOpen(QWidget* owner, const QString& path, const QString& caption)
{
    const int slash = path.lastIndexOf(QLatin1Char('\\'));
    const QString folder = slash < 0 ? path : path.left(slash);
    platform::ShowMessage(owner, texts::kCannotOpenSettings.arg(folder),
                          caption, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The C library's text-to-integer conversion: leading white space, an
// optional sign, decimal digits; 0 when no number starts the text. Values
// beyond the int range are clamped instead of overflowing.
int TextToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1;
    }
    if (negative)
        return int(-value);
    return int(std::min<qint64>(value, INT_MAX));
}

// A digits-only text taken modulo 256, without overflowing on long texts.
int DigitsMod256(const QString& digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = (value * 10 + (c.unicode() - '0')) % 256;
    return value;
}

} // namespace

CIniStore::CIniStore(QWidget* owner) : ownerWindow(owner) {}

CIniStore::~CIniStore() = default;

void CIniStore::Load(QWidget* owner, const QString& path)
{
    entryCount = 0;
    sectionCount = 0;

    QByteArray bytes;
    if (!platform::fs::ReadFile(path, bytes)) {
        ShowCannotOpen(owner, path, texts::kRead);
        return;
    }
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.isEmpty())
        return;

    // The last line needs no line end: one is added after the data.
    QString text = platform::codepage::Decode(bytes, platform::codepage::Ansi()) + kCrLf;
    QString section;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(kCrLf); end >= 0; start = end + 2, end = text.indexOf(kCrLf, start)) {
        const QString line = text.mid(start, end - start);
        if (line.startsWith(QLatin1Char('['))) {
            // The last character is dropped whatever it is.
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || section.isEmpty() || equals < 0)
            continue;
        AddEntry(section, line.left(equals).trimmed(), ExpandStorage(line.mid(equals + 1).trimmed()));
    }
}

QString CIniStore::Get(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int i = FindEntry(section, key);
    return i < 0 ? defaultValue : entryValue[i];
}

int CIniStore::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    const QString value = Get(section, key, QString());
    return value.isEmpty() ? defaultValue : TextToInt(value);
}

void CIniStore::Set(const QString& section, const QString& key, const QString& value)
{
    const int i = FindEntry(section, key);
    if (i >= 0)
        entryValue[i] = value;
    else
        AddEntry(section, key, value);
}

bool CIniStore::Save(QWidget* owner, const QString& path)
{
    QString text;
    for (int s = 0; s < sectionCount; ++s) {
        text += QLatin1Char('[') + sectionNames[s] + QLatin1Char(']') + kCrLf;
        for (int i = 0; i < entryCount; ++i) {
            if (SameName(entrySection[i], sectionNames[s]))
                text += entryKey[i] + QLatin1Char('=') + entryValue[i] + kCrLf;
        }
        text += kCrLf;
    }
    // A NUL would end the text for every reader of the file, cutting off
    // all that follows it; the file format cannot hold one.
    text.remove(QChar(0));

    const int codePage = FolderPath(kFolderStorageRoot) == kStorageCard ? platform::codepage::Ansi()
                                                                         : platform::codepage::kKorean;
    if (!platform::fs::WriteFileAtomic(path, platform::codepage::Encode(text, codePage))) {
        ShowCannotOpen(owner, path, texts::kSave);
        return false;
    }
    return true;
}

bool CIniStore::Exists(const QString& path)
{
    return platform::fs::Exists(path);
}

QString CIniStore::FolderPath(int id)
{
    const platform::DeviceProfile& profile = platform::Device::Current().profile();
    if (id < kFolderStorageRoot) {
        if (id == kFolderPrograms)
            return profile.programsFolder;
        if (id == kFolderDesktop)
            return profile.desktopFolder;
        return QString();
    }

    const QString program = profile.programPath.left(kMaxProgramPath);
    const qsizetype rootEnd = program.indexOf(QLatin1Char('\\'), 1);
    const QString root = rootEnd < 0 ? QString() : program.left(rootEnd);
    const auto underRoot = [&root](const QString& suffix) { return root.isEmpty() ? QString() : root + suffix; };
    switch (id) {
    case kFolderStorageRoot:
        return root;
    case kFolderProgram: {
        const qsizetype slash = program.lastIndexOf(QLatin1Char('\\'));
        return slash < 0 ? QString() : program.left(slash);
    }
    case kFolderData: return underRoot(QStringLiteral("\\VornDek"));
    case kFolderMusic: return underRoot(texts::kMusicFolder);
    case kFolderMovie: return underRoot(texts::kMovieFolder);
    case kFolderPicture: return underRoot(texts::kPictureFolder);
    case kFolderProgramSettings: {
        const qsizetype dot = program.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : program.left(dot) + QStringLiteral(".ini");
    }
    default:
        return QString();
    }
}

QString CIniStore::ExpandStorage(const QString& text)
{
    const qsizetype macro = text.indexOf(kStorageMacro);
    if (macro >= 0) {
        QString expanded = text;
        return expanded.replace(macro, kStorageMacro.size(), FolderPath(kFolderStorageRoot).mid(1));
    }
    const qsizetype first = text.indexOf(QLatin1Char('\\'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('\\'), first + 1);
    if (second >= 0 && text.mid(first, second - first) == texts::kKoreanStorageCard) {
        QString expanded = text;
        return expanded.replace(first, second - first, FolderPath(kFolderStorageRoot));
    }
    return text;
}

bool CIniStore::IsDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

quint32 CIniStore::ParseColour(const QString& text, quint32 defaultColour)
{
    const qsizetype firstComma = text.indexOf(QLatin1Char(','));
    if (firstComma < 0)
        return defaultColour;
    const qsizetype secondComma = text.indexOf(QLatin1Char(','), firstComma + 1);
    if (secondComma < 0)
        return defaultColour;
    const QString parts[3] = {text.left(firstComma), text.mid(firstComma + 1, secondComma - firstComma - 1),
                              text.mid(secondComma + 1)};
    for (const QString& part : parts) {
        if (part.isEmpty() || !IsDigits(part))
            return defaultColour;
    }
    return quint32(DigitsMod256(parts[0])) + 256u * quint32(DigitsMod256(parts[1]))
           + 65536u * quint32(DigitsMod256(parts[2]));
}

std::pair<int, int> CIniStore::ParsePair(const QString& text, int defaultFirst, int defaultSecond)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {defaultFirst, defaultSecond};
    const QString first = text.left(comma);
    const QString second = text.mid(comma + 1);
    if (first.isEmpty() || second.isEmpty() || !IsDigits(first) || !IsDigits(second))
        return {defaultFirst, defaultSecond};
    return {TextToInt(first), TextToInt(second)};
}

int CIniStore::FindEntry(const QString& section, const QString& key) const
{
    for (int i = 0; i < entryCount; ++i) {
        if (SameName(entrySection[i], section) && SameName(entryKey[i], key))
            return i;
    }
    return -1;
}

void CIniStore::AddEntry(const QString& section, const QString& key, const QString& value)
{
    // Surplus entries are ignored: an entry beyond 500, or one whose section
    // would be the 101st, is dropped, so every entry keeps a section name.
    if (entryCount >= kMaxEntries)
        return;
    bool known = false;
    for (int s = 0; s < sectionCount && !known; ++s)
        known = SameName(sectionNames[s], section);
    if (!known) {
        if (sectionCount >= kMaxSections)
            return;
        sectionNames[sectionCount++] = section;
    }
    entrySection[entryCount] = section;
    entryKey[entryCount] = key;
    entryValue[entryCount] = value;
    ++entryCount;
}
