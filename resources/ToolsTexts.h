#pragma once
// The messages of the shortcut browser and the media selection, as the
// device shows them; the captions and the phrases they share with the rest
// of the system are in Texts.h.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

// Message box caption of the delete question.
inline constexpr ShownText kDeleteShortcutCaption{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", "단축아이콘 삭제")};

//: Follows a file's path directly.
inline constexpr ShownText kCannotBeOpened{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", "를 열수 없습니다.")};

// The media selection.
inline constexpr ShownText kNoFileSelected{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", "선택된 파일이 없습니다.")};
inline constexpr ShownText kSetMoviePlayer{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", "환경설정에서 동영상 플레이어를 지정하세요.")};
//: Follows the names of the files left out of the play list, one to a line:
//: their names hold letters the play list cannot hold as they are.
inline constexpr ShownText kLeftOutOfPlayList{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", "\n위 파일은 이름에 재생목록에 쓸 수 없는 글자가 있어 재생목록에서 뺐습니다.")};

// The shortcut browser.
//: Follows "[" + the shortcut's name + "]".
inline constexpr ShownText kAskDeleteShortcut{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", " 단축아이콘을 삭제하시겠습니까?")};
//: Follows "[" + the shortcut's name + "]".
inline constexpr ShownText kDeleteFailed{
    "shortcuts and media", QT_TRANSLATE_NOOP("shortcuts and media", " 삭제중 오류가 발생하였습니다.")};

} // namespace texts
