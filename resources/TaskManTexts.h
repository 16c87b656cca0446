#pragma once
// The texts of the task manager.

#include <QString>

namespace texts {

inline const QString kTaskListHeading = QStringLiteral("프로세스");
inline const QString kNoProgramSelected = QStringLiteral("선택된 프로그램이 없습니다.");
// %1 is the window's title.
inline const QString kSetAlwaysOnTop = QStringLiteral(
    "[%1] 프로그램을 최상위로 설정 하시겠습니까?\r\n전체 화면 윈도우를 최상위로 설정하면 툴바가 숨겨집니다.");

} // namespace texts
