/*
 * Moves the settings between the configuration store and the controls of the sheet's pages, driven
 * by one table with a row per key. LoadSettings puts each stored value into its control through
 * LoadField, then reads every row back through SavedText as the baseline for later comparisons.
 * StoreSettings and ChangedSinceLoad read the controls the same way and compare them with that
 * baseline. Entry i of the baseline belongs to row i of the table, so it has to come from
 * LoadSettings before either of them is called.
 */
#include "settings/SettingsTable.h"

#include "core/ConfigKeys.h"
#include "core/DayNightSettings.h"
#include "core/IniStore.h"

#include <QtGlobal>
#include <limits>

namespace {

using config::AutoRunChoice;
constexpr QLatin1String kNone{""};

// Control ids of the pages, where the table and the pages meet.
constexpr int kAutoRunNavigation = 1038, kAutoRunLogo = 1056;
constexpr int kDelayEdit = 1027, kDelaySpin = 1029;
constexpr int kLogoDispEdit = 1028, kLogoDispSpin = 1030;
constexpr int kRefreshEdit = 1044, kRefreshSpin = 1045;
// Ids are unique only within a page: 1042 is also the toolbar box of the general page. A control
// is therefore always addressed by page and id together.
constexpr int kRandomRadio = 1042, kSequenceRadio = 1046;

// The C library's reading of a number: blanks, a sign, digits; 0 when no
// digit starts the text. Long runs of digits stop growing instead of
// overflowing.
qint64 LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    // The limit is applied after each digit, so value * 10 + 9 stays far inside 64 bits:
    // "99999999999" ends as 2147483647. The test against 128 is needed because isDigit also
    // accepts the digits of other scripts, for which subtracting '0' would give a wrong number.
    // Reading stops at the first other character, so " -12x" gives -12.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = qMin<qint64>(value * 10 + (text[i].unicode() - '0'), std::numeric_limits<qint32>::max());
    return negative ? -value : value;
}

QString FlagText(bool on)
{
    return on ? config::kYes : config::kNo;
}

void LoadField(const SettingField& f, const QString& value, ISettingsForm& form)
{
    switch (f.kind) {
    case FieldKind::AutoRunPair: {
        // Any choice other than these two leaves both boxes clear.
        const AutoRunChoice choice = config::ParseAutoRun(value);
        form.SetChecked(f.page, f.control, choice == AutoRunChoice::Navigation);
        form.SetChecked(f.page, f.second, choice == AutoRunChoice::ImageViewer);
        break;
    }
    case FieldKind::Number: {
        // An empty value shows the row's default in the edit and puts the spin there too. Other
        // text is shown exactly as stored, even if it is no number; the spin then starts from what
        // SpinPositionOf makes of it.
        const QString shown = value.isEmpty() ? QString::number(f.emptyShows) : value;
        form.SetText(f.page, f.control, shown);
        form.SetSpin(f.page, f.second, f.lower, f.upper, SpinPositionOf(shown));
        break;
    }
    // Unlike Number, an empty value leaves the edit empty, so that saving keeps it empty. Only the
    // spin gets a starting point: 40 for the night brightness, for example.
    case FieldKind::OptionalNumber:
        form.SetText(f.page, f.control, value);
        form.SetSpin(f.page, f.second, f.lower, f.upper, value.isEmpty() ? f.emptyShows : SpinPositionOf(value));
        break;
    case FieldKind::Flag: form.SetChecked(f.page, f.control, config::IsFlagOn(value)); break;
    case FieldKind::FlagUnlessNo: form.SetChecked(f.page, f.control, config::IsTickedUnlessNo(value)); break;
    case FieldKind::Text: form.SetText(f.page, f.control, value); break;
    case FieldKind::Port: form.SelectEntry(f.page, f.control, config::NormalisedGpsPort(value)); break;
    case FieldKind::Speed:
        form.SelectEntry(f.page, f.control, QString::number(config::NormalisedGpsSpeed(value)));
        break;
    case FieldKind::OrderRadios: {
        // Both radios are set explicitly, so exactly one is asked to be ticked whatever the stored
        // text is.
        const bool random = config::IsRandomDisplayMode(value);
        form.SetChecked(f.page, f.control, random);
        form.SetChecked(f.page, f.second, !random);
        break;
    }
    case FieldKind::FilledList:
        // The entries must be in the list before the stored one can be selected.
        form.FillList(f.page, f.control);
        form.SelectEntry(f.page, f.control, value);
        break;
    case FieldKind::List: form.SelectEntry(f.page, f.control, value); break;
    case FieldKind::DayNightMode:
        // The stored text goes through the parsed mode and back to a word, so the list is searched
        // for the mode's own word and not for the raw text.
        form.SelectEntry(f.page, f.control, daynight::ModeWord(daynight::ParseMode(value)));
        break;
    }
    // Comes last because the rule reads the box that was just loaded.
    if (f.enableRuleAfter)
        form.ApplyEnableRule(f.page);
}

QString SavedText(const SettingField& f, const ISettingsForm& form)
{
    switch (f.kind) {
    case FieldKind::AutoRunPair:
        // The navigation box is asked first, so it would win if both were ticked.
        if (form.IsChecked(f.page, f.control))
            return config::kAutoRunNavi;
        if (form.IsChecked(f.page, f.second))
            return config::kAutoRunImage;
        return config::kNo;
    case FieldKind::Flag:
    case FieldKind::FlagUnlessNo: return FlagText(form.IsChecked(f.page, f.control));
    case FieldKind::OrderRadios:
        return form.IsChecked(f.page, f.control) ? config::kDisplayRandom : config::kDisplaySequence;
    case FieldKind::Number:
    case FieldKind::OptionalNumber:
    case FieldKind::Text:
    case FieldKind::Port:
    case FieldKind::Speed:
    case FieldKind::FilledList:
    case FieldKind::List:
    case FieldKind::DayNightMode: break;
    }
    // These kinds save the text their control shows. For the numbers that is the edit and not the
    // spin, so a typed value is saved as typed, without a check against the spin's range.
    return form.Text(f.page, f.control);
}

// The field's row in the table, or -1.
int RowOf(QLatin1String section, QLatin1String key)
{
    const std::vector<SettingField>& fields = SettingFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].section == section && fields[i].key == key)
            return int(i);
    }
    return -1;
}

bool SectionChangedSinceLoad(const ISettingsForm& form, const LoadedTexts& loaded, QLatin1String section)
{
    const std::vector<SettingField>& fields = SettingFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // One changed field is enough for the whole section: a new latitude makes StoreSettings
        // write all seven day and night rows, not just that one.
        if (fields[i].onlyWhenChanged && fields[i].section == section && SavedText(fields[i], form) != loaded[i])
            return true;
    }
    return false;
}

} // namespace

const std::vector<SettingField>& SettingFields()
{
    using namespace config;
    using P = SettingsPage;
    using K = FieldKind;
    constexpr bool kRule = true, kNoRule = false, kChanged = true;
    // Built once and shared by every function here. The order of the rows is the order of loading
    // and of writing, and a row's position is also its index in LoadedTexts.
    static const std::vector<SettingField> fields = {
        // section, key, page, control, second, kind, missing, empty shows, spin range, enable rule after
        {kMain, kAutoRun, P::General, kAutoRunNavigation, kAutoRunLogo, K::AutoRunPair, kNone, 0, 0, 0, kRule},
        {kMain, kAutoRunDelay, P::General, kDelayEdit, kDelaySpin, K::Number, kNone, kSheetAutoRunDelay, 1, 1000, kNoRule},
        {kMain, kAutoWindow, P::General, 1041, 0, K::Flag, kNone, 0, 0, 0, kNoRule},
        {kMain, kAutoToolbar, P::General, 1042, 0, K::Flag, kNone, 0, 0, 0, kNoRule},
        {kMain, kAutoGpsTime, P::General, 1039, 0, K::Flag, kNone, 0, 0, 0, kNoRule},
        {kMain, kGpsPort, P::General, 1074, 0, K::Port, kNone, 0, 0, 0, kNoRule},
        {kMain, kGpsSpeed, P::General, 1075, 0, K::Speed, kNone, 0, 0, 0, kNoRule},
        {kNavi, kNavigation, P::Navigation, 1068, 0, K::Text, kNone, 0, 0, 0, kNoRule},
        {kMedia, kMovieSelect, P::Media, 1040, 0, K::FlagUnlessNo, kNone, 0, 0, 0, kRule},
        {kMedia, kAutoPlay, P::Media, 1049, 0, K::FlagUnlessNo, kNone, 0, 0, 0, kNoRule},
        {kMedia, kFullScreen, P::Media, 1050, 0, K::FlagUnlessNo, kNone, 0, 0, 0, kNoRule},
        {kMedia, kMoviePlayer, P::Media, 1030, 0, K::Text, kNone, 0, 0, 0, kNoRule},
        {kMedia, kMusicPlayer, P::Media, 1031, 0, K::Text, kNone, 0, 0, 0, kNoRule},
        {kImage, kLogoFile, P::Logo, 1031, 0, K::Text, kNone, 0, 0, 0, kNoRule},
        // The edit beside "Refresh Time:" holds "LogoDispTime", the one
        // beside "Display Time:" "RefreshTime", as stored files expect.
        {kImage, kLogoDispTime, P::Logo, kLogoDispEdit, kLogoDispSpin, K::Number, kNone, kDefaultLogoDispTime, 1, 60, kNoRule},
        {kImage, kRefreshTime, P::Logo, kRefreshEdit, kRefreshSpin, K::Number, kNone, kDefaultRefreshTime, 1, 60, kNoRule},
        {kImage, kDisplayMode, P::Logo, kRandomRadio, kSequenceRadio, K::OrderRadios, kNone, 0, 0, 0, kNoRule},
        {kSkin, kSkinName, P::Skin, 1079, 0, K::FilledList, kDefaultSkinName, 0, 0, 0, kNoRule},
        {kSkin, kBgndAutoChange, P::Skin, 1080, 0, K::Flag, kNone, 0, 0, 0, kNoRule},
        {kSkin, kBgndChangeTime, P::Skin, 1081, 0, K::List, QLatin1String("5"), 0, 0, 0, kNoRule},
        // The day and night skins' page: written only when changed, after the
        // sections above in a file written from nothing.
        {kDayNight, kDayNightMode, P::DayNight, 1091, 0, K::DayNightMode, kNone, 0, 0, 0, kNoRule, kChanged},
        {kDayNight, kDaySkin, P::DayNight, 1092, 0, K::FilledList, kNone, 0, 0, 0, kNoRule, kChanged},
        {kDayNight, kNightSkin, P::DayNight, 1093, 0, K::FilledList, kNone, 0, 0, 0, kNoRule, kChanged},
        {kDayNight, kLatitude, P::DayNight, 1094, 0, K::Text, kNone, 0, 0, 0, kNoRule, kChanged},
        {kDayNight, kLongitude, P::DayNight, 1095, 0, K::Text, kNone, 0, 0, 0, kNoRule, kChanged},
        {kDayNight, kDayBrightness, P::DayNight, 1096, 1097, K::OptionalNumber, kNone, 100, daynight::kBrightnessFloor, 100, kNoRule, kChanged},
        {kDayNight, kNightBrightness, P::DayNight, 1098, 1099, K::OptionalNumber, kNone, 40, daynight::kBrightnessFloor, 100, kNoRule, kChanged},
    };
    return fields;
}

LoadedTexts LoadSettings(const CIniStore& config, ISettingsForm& form)
{
    for (const SettingField& f : SettingFields())
        LoadField(f, config.Get(f.section, f.key, f.missingValue), form);
    // Read back only after every field is loaded, and from the controls instead of the store. An
    // empty delay that shows its default is thus remembered as that default, and a later
    // difference means that the control changed, not that loading reshaped the value.
    LoadedTexts loaded;
    for (const SettingField& f : SettingFields())
        loaded.push_back(SavedText(f, form));
    return loaded;
}

void StoreSettings(const ISettingsForm& form, CIniStore& config, const LoadedTexts& loaded)
{
    for (const SettingField& f : SettingFields()) {
        // Rows without onlyWhenChanged are written at every save, changed or not.
        if (!f.onlyWhenChanged || SectionChangedSinceLoad(form, loaded, f.section))
            config.Set(f.section, f.key, SavedText(f, form));
    }
}

QString LoadedText(const LoadedTexts& loaded, QLatin1String section, QLatin1String key)
{
    const int row = RowOf(section, key);
    // A pair that is not in the table gives an empty text here, and counts as unchanged in
    // ChangedSinceLoad.
    return row < 0 ? QString() : loaded[size_t(row)];
}

bool ChangedSinceLoad(const ISettingsForm& form, const LoadedTexts& loaded, QLatin1String section, QLatin1String key)
{
    const int row = RowOf(section, key);
    // The row test comes first, as -1 must not be used as an index.
    return row >= 0 && SavedText(SettingFields()[size_t(row)], form) != loaded[size_t(row)];
}

int SpinPositionOf(const QString& text)
{
    // Keeps the low 16 bits and reads them as a signed number: "60" gives 60, "40000" gives 40000
    // - 65536 = -25536, and "65537" gives 1. Text without a leading number gives 0.
    return qint16(quint16(LeadingInteger(text) & 0xFFFF));
}
