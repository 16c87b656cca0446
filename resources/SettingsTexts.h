#pragma once
// The settings screens' texts that their code sets: the sheet's tab names,
// the version line of the about page and the filters of the browse dialogs.
// Captions that never change stand in the dialog templates.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

// The sheet's tabs, in their order.
inline constexpr ShownText kAboutTab{"settings", QT_TRANSLATE_NOOP("settings", "VornDek")};
inline constexpr ShownText kGeneralTab{"settings", QT_TRANSLATE_NOOP("settings", "GEN")};
inline constexpr ShownText kNavigationTab{"settings", QT_TRANSLATE_NOOP("settings", "NAVI")};
inline constexpr ShownText kMediaTab{"settings", QT_TRANSLATE_NOOP("settings", "MP3")};
inline constexpr ShownText kLogoTab{"settings", QT_TRANSLATE_NOOP("settings", "LOG")};
inline constexpr ShownText kSkinTab{"settings", QT_TRANSLATE_NOOP("settings", "SKN")};
inline constexpr ShownText kDayNightTab{"settings", QT_TRANSLATE_NOOP("settings", "DAY")};

// About page.
//: %1 is the version.
inline constexpr ShownText kVersionLine{"settings", QT_TRANSLATE_NOOP("settings", "버젼 : %1")};
inline const QString kVersion = QStringLiteral("VornDek Ver 2.0d(2007.03.04)");

// Browse dialogs: "description|pattern|" pairs.
inline const QString kProgramFilter = QStringLiteral("(*.exe)|*.exe|");
inline const QString kPictureFilter = QStringLiteral("*.bmp|*.bmp|*.jpg|*.jpg|*.gif|*.gif|*.png|*.png|");

} // namespace texts
