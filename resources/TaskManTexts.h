#pragma once
// The texts of the task manager.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

inline constexpr ShownText kTaskListHeading{"task manager", QT_TRANSLATE_NOOP("task manager", "프로세스")};
inline constexpr ShownText kNoProgramSelected{
    "task manager", QT_TRANSLATE_NOOP("task manager", "선택된 프로그램이 없습니다.")};
//: %1 is the window's title.
inline constexpr ShownText kSetAlwaysOnTop{"task manager", QT_TRANSLATE_NOOP("task manager",
    "[%1] 프로그램을 최상위로 설정 하시겠습니까?\r\n전체 화면 윈도우를 최상위로 설정하면 툴바가 숨겨집니다.")};

} // namespace texts
