#include "core/IniStore.h"

#include "core/CodePageNotes.h"
#include "core/TextReading.h"
#include "platform/CodePage.h"
#include "platform/Device.h"
#include "platform/DeviceFs.h"
#include "toolkit/MessageBox.h"
#include "resources/Texts.h"

#include <QHash>
#include <climits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStorageMacro = QStringLiteral("%STORAGE%");
// The storage root whose saves use the ANSI code page instead of 949.
const QString kStorageCard = QStringLiteral("\\Storage Card");
constexpr int kMaxProgramPath = 260;

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Two names that are the same without regard to case have the same length
// and, place by place, characters of the same case folding. ASCII letters
// fold to lower case, other ASCII characters to themselves; of the rest,
// only the Kelvin sign and the long s fold into ASCII (to "k" and "s"). So
// counting every character beyond ASCII, and "k" and "s" in either case,
// as one and the same keeps such names together; the names that the digest
// tells apart are few enough that SameName settles them.
quint32 CIniStore::NameDigest(const QString& name)
{
    quint32 digest = 2166136261u ^ quint32(name.size());
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        if (u >= 0x80 || u == u'k' || u == u's')
            u = 0x80;
        digest = (digest ^ u) * 16777619u;
    }
    return digest;
}

namespace {

// A line of the file as bytes, and as text once decoded.
struct FileLine {
    QByteArray raw;
    QString text;
    bool decoded = true; // every byte decoded
};

// The code page a file's bytes are read in: UTF-8 for a file that starts
// with its byte-order mark (taken off the bytes) or whose bytes the reading
// rule takes for UTF-8 (TextReading.h), unless the store itself wrote
// exactly these bytes there in a code page; otherwise the device's ANSI
// code page.
int DetectCodePage(const QString& path, QByteArray& bytes, bool& byteOrderMark)
{
    byteOrderMark = bytes.startsWith(kByteOrderMark);
    if (byteOrderMark) {
        bytes.remove(0, kByteOrderMark.size());
        return platform::codepage::kUtf8;
    }
    if (!text_reading::ReadAsUtf8(bytes, platform::codepage::Ansi()))
        return platform::codepage::Ansi();
    return code_page_notes::Noted(path, bytes).value_or(platform::codepage::kUtf8);
}

// The file's lines. Lines end with CR LF; a file that holds no CR LF at all
// but does hold LF comes from a system that ends lines with LF alone, and
// its LF ends lines. The last line needs no line end.
std::vector<FileLine> SplitLines(const QByteArray& bytes, int codePage)
{
    const QByteArray lineEnd = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QList<QByteArray> raws;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf(lineEnd); end >= 0; start = end + lineEnd.size(), end = bytes.indexOf(lineEnd, start))
        raws << bytes.mid(start, end - start);
    raws << bytes.mid(start);

    QList<bool> clean;
    const QStringList texts = platform::codepage::DecodePieces(raws, codePage, &clean);
    std::vector<FileLine> lines(size_t(raws.size()));
    for (qsizetype i = 0; i < raws.size(); ++i)
        lines[size_t(i)] = {raws[i], texts[i], clean[i]};
    return lines;
}

// Text as one line holds it: a CR directly before an LF would end the line
// there, so it is dropped; a NUL would end the text for every reader.
// A lone CR or LF stays, as reading keeps it.
QString OneLine(QString text)
{
    text.remove(QChar(0));
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i + 1;
        if (text[i] == QLatin1Char('\r')) {
            // A run of CRs is dropped as a whole when an LF follows it.
            while (end < text.size() && text[end] == QLatin1Char('\r'))
                ++end;
            if (end < text.size() && text[end] == QLatin1Char('\n')) {
                i = end;
                continue;
            }
        }
        line += QStringView(text).mid(i, end - i);
        i = end;
    }
    return line;
}

// The header line of a section; empty when the name cannot be one (a
// header without a name ends the section, its entries would be lost).
QString HeaderLine(const QString& section)
{
    const QString name = OneLine(section);
    return name.trimmed().isEmpty() ? QString() : QLatin1Char('[') + name + QLatin1Char(']');
}

// The entry line of a key and value, which reads back as them; empty when
// the key cannot be written (an "=" in it would move the split). A key
// that begins with "[" gets a blank before it, so the line is no header.
QString EntryLine(const QString& key, const QString& value)
{
    QString line = OneLine(key);
    if (line.contains(QLatin1Char('=')))
        return QString();
    if (line.trimmed().startsWith(QLatin1Char('[')))
        line.prepend(QLatin1Char(' '));
    return line + QLatin1Char('=') + OneLine(value);
}

// The file's text being built: lines given as text, encoded together at the
// end, and lines given as the bytes they were loaded with.
class FileText {
public:
    void AddText(const QString& line)
    {
        order_.push_back(int(texts_.size()));
        texts_ << line;
    }
    void AddBytes(const QByteArray& line)
    {
        order_.push_back(-1 - int(bytes_.size()));
        bytes_ << line;
    }
    QByteArray Encode(int codePage, bool byteOrderMark) const
    {
        const QList<QByteArray> encoded = platform::codepage::EncodePieces(texts_, codePage);
        QByteArray file = byteOrderMark ? kByteOrderMark : QByteArray();
        for (const int i : order_)
            file += (i >= 0 ? encoded[i] : bytes_[-1 - i]) + "\r\n";
        return file;
    }

private:
    QStringList texts_;
    QList<QByteArray> bytes_;
    std::vector<int> order_; // i >= 0: texts_[i]; else bytes_[-1 - i]
};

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
    surplusLines.clear();
    textForm = TextForm::DeviceCodePage;
    loadedCodePage = 0;
    loadFailed = false;
    loadedPath = path;
    afterNul.clear();

    QByteArray bytes;
    if (!platform::fs::ReadFile(path, bytes)) {
        loadFailed = true;
        ReportCannotOpen(owner, path, texts::kRead);
        return;
    }
    // A NUL ends the text for every reader. What follows it is no part of
    // the settings, but it is kept and written back after them, so a save
    // never drops what another tool may still read there.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        afterNul = bytes.mid(nul);
        bytes.truncate(nul);
    }
    if (bytes.isEmpty())
        return;

    bool byteOrderMark = false;
    loadedCodePage = DetectCodePage(path, bytes, byteOrderMark);
    if (loadedCodePage == platform::codepage::kUtf8)
        textForm = byteOrderMark ? TextForm::Utf8WithMark : TextForm::Utf8;

    QString section;
    QByteArray rawHeader; // of the current section, when it did not decode whole
    for (const FileLine& line : SplitLines(bytes, loadedCodePage)) {
        const QString& text = line.text;
        if (text.startsWith(QLatin1Char('['))) {
            // The last character is dropped whatever it is.
            section = text.mid(1, text.size() - 2).trimmed();
            rawHeader = line.decoded ? QByteArray() : line.raw;
            continue;
        }
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (text.isEmpty() || section.isEmpty() || equals < 0)
            continue;
        const QString key = text.left(equals).trimmed();
        const QString value = ExpandStorage(text.mid(equals + 1).trimmed());
        const int sectionsBefore = sectionCount;
        if (!AddEntry(section, key, value)) {
            surplusLines.push_back({section, EntryLine(key, value), line.raw, line.decoded, rawHeader});
            continue;
        }
        if (sectionCount > sectionsBefore)
            sectionRawHeader[sectionCount - 1] = rawHeader;
        if (!line.decoded) {
            entryRawLine[entryCount - 1] = line.raw;
            entryRawKey[entryCount - 1] = line.raw.left(line.raw.indexOf('='));
        }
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
    if (i < 0) {
        AddEntry(section, key, value);
        return;
    }
    if (entryValue[i] != value) {
        entryValue[i] = value;
        entryChanged[i] = true;
    }
}

bool CIniStore::Save(QWidget* owner, const QString& path, MissingFile missing, SaveMessage message)
{
    bool written = false;
    bool complete = true;
    const int codePage = SaveCodePage();
    QByteArray text;
    if (!Refuses(path, missing)) {
        text = FileBytes(codePage, complete);
        written = complete && platform::fs::WriteFileAtomic(path, text + afterNul);
    }
    if (!written) {
        if (message == SaveMessage::Show)
            ReportCannotOpen(owner, path, texts::kSave);
        return false;
    }
    // The file now holds what the store holds, whatever its load found.
    if (loadFailed && SameName(path, loadedPath))
        loadFailed = false;
    // Bytes in the code page that the reading rule would take for UTF-8 are
    // read back as written by the note, while nobody changes the file.
    if (codePage != platform::codepage::kUtf8 && text_reading::ReadAsUtf8(text, platform::codepage::Ansi()))
        code_page_notes::Note(path, text, codePage);
    return true;
}

bool CIniStore::Refuses(const QString& path, MissingFile missing) const
{
    if (Exists(path))
        return loadFailed;
    return missing == MissingFile::Refuse;
}

int CIniStore::SaveCodePage() const
{
    if (textForm != TextForm::DeviceCodePage)
        return platform::codepage::kUtf8;
    return FolderPath(kFolderStorageRoot) == kStorageCard ? platform::codepage::Ansi() : platform::codepage::kKorean;
}

// The whole file up to its NUL: each section's header, its entries in entry order and
// then its surplus lines, an empty line; then the sections that only the
// surplus holds. complete is false when bytes that did not decode would
// have to be written in another code page than they came in: such a file
// is not written at all rather than with its text destroyed.
QByteArray CIniStore::FileBytes(int codePage, bool& complete) const
{
    const bool rawFits = codePage == loadedCodePage;
    FileText file;
    const auto addLine = [&](const QString& text, const QByteArray& raw) {
        if (raw.isEmpty())
            file.AddText(text);
        else if (rawFits)
            file.AddBytes(raw);
        else
            complete = false;
    };

    // The surplus by section, in order of first appearance.
    std::vector<std::vector<const SurplusLine*>> groups;
    QHash<QString, size_t> groupOfSection;
    for (const SurplusLine& line : surplusLines) {
        const QString folded = line.section.toCaseFolded();
        auto group = groupOfSection.find(folded);
        if (group == groupOfSection.end()) {
            group = groupOfSection.insert(folded, groups.size());
            groups.emplace_back();
        }
        groups[group.value()].push_back(&line);
    }
    std::vector<bool> groupWritten(groups.size(), false);
    const auto addSurplus = [&](size_t group) {
        groupWritten[group] = true;
        for (const SurplusLine* line : groups[group]) {
            if (rawFits)
                file.AddBytes(line->raw);
            else
                addLine(line->text, line->decoded ? QByteArray() : line->raw);
        }
    };

    for (int s = 0; s < sectionCount; ++s) {
        const QString header = HeaderLine(sectionNames[s]);
        if (header.isEmpty())
            continue;
        addLine(header, sectionRawHeader[s]);
        for (int i = 0; i < entryCount; ++i) {
            if (entrySectionDigest[i] != sectionDigest[s] || !SameName(entrySection[i], sectionNames[s]))
                continue;
            if (entryRawLine[i].isEmpty() || !entryChanged[i]) {
                const QString line = EntryLine(entryKey[i], entryValue[i]);
                if (!line.isEmpty())
                    addLine(line, entryRawLine[i]);
            } else if (rawFits) {
                file.AddBytes(entryRawKey[i] + '='
                              + platform::codepage::Encode(OneLine(entryValue[i]), codePage));
            } else {
                complete = false;
            }
        }
        const auto group = groupOfSection.constFind(sectionNames[s].toCaseFolded());
        if (group != groupOfSection.cend())
            addSurplus(group.value());
        file.AddText(QString());
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groupWritten[g])
            continue;
        const SurplusLine& first = *groups[g].front();
        const QString header = HeaderLine(first.section);
        if (header.isEmpty())
            continue;
        addLine(header, first.rawHeader);
        addSurplus(g);
        file.AddText(QString());
    }
    const QByteArray text = file.Encode(codePage, textForm == TextForm::Utf8WithMark);
    // UTF-8 that the reading rule would take for the code page ("°" alone
    // is a Hangul syllable there) gets its byte-order mark.
    if (textForm == TextForm::Utf8) {
        const text_reading::Readings readings = text_reading::Weigh(text, platform::codepage::Ansi());
        if (readings.multiByte && !text_reading::ReadAsUtf8(readings))
            return kByteOrderMark + text;
    }
    return text;
}

void CIniStore::ReportCannotOpen(QWidget* owner, const QString& path, const QString& caption)
{
    const int slash = path.lastIndexOf(QLatin1Char('\\'));
    const QString folder = slash < 0 ? path : path.left(slash);
    platform::ShowMessage(owner, texts::kCannotOpenSettings.arg(folder), caption, platform::MsgIcon::Information,
                          platform::MsgButtons::Ok);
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
    const quint32 sectionWanted = NameDigest(section);
    const quint32 keyWanted = NameDigest(key);
    for (int i = 0; i < entryCount; ++i) {
        if (entryKeyDigest[i] == keyWanted && entrySectionDigest[i] == sectionWanted
            && SameName(entrySection[i], section) && SameName(entryKey[i], key))
            return i;
    }
    return -1;
}

bool CIniStore::AddEntry(const QString& section, const QString& key, const QString& value)
{
    // Only 500 entries and 100 sections fit the tables; the caller keeps
    // what does not fit, so every entry keeps a section name.
    if (entryCount >= kMaxEntries)
        return false;
    const quint32 digest = NameDigest(section);
    bool known = false;
    for (int s = 0; s < sectionCount && !known; ++s)
        known = sectionDigest[s] == digest && SameName(sectionNames[s], section);
    if (!known) {
        if (sectionCount >= kMaxSections)
            return false;
        sectionRawHeader[sectionCount] = QByteArray();
        sectionDigest[sectionCount] = digest;
        sectionNames[sectionCount++] = section;
    }
    entrySection[entryCount] = section;
    entryKey[entryCount] = key;
    entrySectionDigest[entryCount] = digest;
    entryKeyDigest[entryCount] = NameDigest(key);
    entryValue[entryCount] = value;
    entryRawLine[entryCount] = QByteArray();
    entryRawKey[entryCount] = QByteArray();
    entryChanged[entryCount] = false;
    ++entryCount;
    return true;
}
