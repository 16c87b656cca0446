#pragma once
// The settings screens' texts that their code sets: the version line of
// the about page and the filters of the browse dialogs. Captions that never
// change stand in the dialog templates.

#include <QString>

namespace texts {

// About page; %1 is the version.
inline const QString kVersionLine = QStringLiteral("버젼 : %1");
inline const QString kVersion = QStringLiteral("VornDek Ver 2.0d(2007.03.04)");

// Browse dialogs: "description|pattern|" pairs.
inline const QString kProgramFilter = QStringLiteral("(*.exe)|*.exe|");
inline const QString kPictureFilter = QStringLiteral("*.bmp|*.bmp|*.jpg|*.jpg|*.gif|*.gif|*.png|*.png|");

} // namespace texts
