#pragma once
// Saving a store that the settings screens changed. A store whose file was
// there but could not be read holds none of that file's entries: saving it
// would replace the file by the few keys the screen set. Such a save is
// refused with the store's own failure message, as if the file could not
// be written. A missing file is made only where the caller allows it.

#include <QString>

class CIniStore;
class QWidget;

enum class MissingFile { Create, Refuse };

// True when the file was written; otherwise the failure has been shown.
bool SaveSettingsFile(CIniStore& store, QWidget* owner, const QString& path, MissingFile missing);
