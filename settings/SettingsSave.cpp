/*
 * Saves a store unless its existing file could not be read, or the file is missing and the caller
 * refuses to create it.
 */
#include "settings/SettingsSave.h"

#include "core/IniStore.h"
#include "toolkit/MessageBox.h"
#include "resources/Texts.h"

bool SaveSettingsFile(CIniStore& store, QWidget* owner, const QString& path, MissingFile missing)
{
    const bool exists = CIniStore::Exists(path);
    // A failed load counts only if the file exists; otherwise nothing can be overwritten.
    const bool unread = store.LoadFailed() && exists;
    if (unread || (!exists && missing == MissingFile::Refuse)) {
        const int slash = path.lastIndexOf(QLatin1Char('\\'));
        platform::ShowMessage(owner, texts::kCannotOpenSettings.arg(slash < 0 ? path : path.left(slash)), texts::kSave,
                              platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    return store.Save(owner, path);
}
