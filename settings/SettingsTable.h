#pragma once
// The settings sheet's load and save as one table: which key of the main
// configuration each page control holds, how a stored value is shown there
// and how the control's state is written back. The steps work on a form,
// the sheet's page controls addressed by page and id, so that the table
// knows nothing of how the pages are built. A page of its own keys adds its
// rows here and its row to the sheet's page table.

#include <QLatin1String>
#include <QString>
#include <vector>

class CIniStore;

// The sheet's pages, in tab order (rows of SettingsPageTable()).
enum class SettingsPage { About, General, Navigation, Media, Logo, Skin, DayNight };

enum class FieldKind {
    AutoRunPair,  // two boxes: "NAVI" ticks the first, "IMAGE" the second
    Number,       // an edit with a spin beside it; empty shows a default
    OptionalNumber, // the same, but empty stays empty (the spin starts at the default)
    Flag,         // a box, ticked on "Y"
    FlagUnlessNo, // a box, ticked unless "N"
    Text,         // an edit
    Port,         // a list; anything but "COM1:" to "COM8:" shows "COM2:"
    Speed,        // a list; anything but the four speeds shows "9600"
    OrderRadios,  // two radio buttons: "RANDOM" ticks the first
    FilledList,   // a list the page fills first; the stored value is then selected
    List,         // a list of fixed entries; the stored value is selected
    DayNightMode, // a list of the mode words; anything but "Auto", "Day" or "Night" shows "Off"
};

struct SettingField {
    QLatin1String section;
    QLatin1String key;
    SettingsPage page;
    int control;
    int second;                 // the other box or radio, or the number's spin
    FieldKind kind;
    QLatin1String missingValue; // what a missing key reads as
    int emptyShows;             // Number: shown for an empty value
    int lower;                  // Number: the spin's range
    int upper;
    bool enableRuleAfter;       // the page applies its enable rule right after the load
    // The keys of such a section are written only when one of them differs
    // from what the sheet showed when it opened, so a save with the page
    // untouched adds no section and rewrites no value.
    bool onlyWhenChanged = false;
};

// In the order of loading and saving, which is the order a file written
// from nothing keeps.
const std::vector<SettingField>& SettingFields();

// The sheet's page controls as the table sees them.
class ISettingsForm {
public:
    virtual ~ISettingsForm() = default;
    virtual bool IsChecked(SettingsPage page, int id) const = 0;
    virtual void SetChecked(SettingsPage page, int id, bool checked) = 0;
    // An edit's text, or a list's selected entry (empty without one).
    virtual QString Text(SettingsPage page, int id) const = 0;
    virtual void SetText(SettingsPage page, int id, const QString& text) = 0;
    // Selects the first entry that begins with the value, in any letter
    // case; an empty or unmatched value leaves the selection as it was.
    virtual void SelectEntry(SettingsPage page, int id, const QString& value) = 0;
    // Sets the range, then the position, which the spin keeps within it.
    virtual void SetSpin(SettingsPage page, int id, int lower, int upper, int position) = 0;
    // Fills a list whose entries the page finds itself (the installed skins).
    virtual void FillList(SettingsPage page, int id) = 0;
    virtual void ApplyEnableRule(SettingsPage page) = 0;
};

// What each field's controls would save right after the load, in table order.
using LoadedTexts = std::vector<QString>;

// Shows every key of the configuration on the form, in table order.
LoadedTexts LoadSettings(const CIniStore& config, ISettingsForm& form);
// Sets every key from the form, in table order, taking texts as the
// controls hold them; the keys written only when changed are left out
// unless one of their section's differs from `loaded`. The caller saves
// the file.
void StoreSettings(const ISettingsForm& form, CIniStore& config, const LoadedTexts& loaded);

// A key's text as the form showed it right after the load.
QString LoadedText(const LoadedTexts& loaded, QLatin1String section, QLatin1String key);
// Whether the key's controls now hold another text than right after the load.
bool ChangedSinceLoad(const ISettingsForm& form, const LoadedTexts& loaded, QLatin1String section, QLatin1String key);

// The position an up-down control takes for a number's text: its leading
// integer (as the C library reads it), cut to 16 bits as the control's
// position message carries it.
int SpinPositionOf(const QString& text);
