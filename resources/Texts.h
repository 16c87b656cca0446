#pragma once
// The system's own Korean texts: message box captions, messages and the
// device's Korean folder names, grouped by where they are shown. A text
// with "%1" takes one value through QString::arg; a phrase that starts
// with a particle follows a path or a name directly.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

// Message box captions.
inline constexpr ShownText kNotice{"messages", QT_TRANSLATE_NOOP("messages", "알림")};
inline constexpr ShownText kError{"messages", QT_TRANSLATE_NOOP("messages", "에러")};
inline constexpr ShownText kConfirm{"messages", QT_TRANSLATE_NOOP("messages", "확인")};
inline constexpr ShownText kRead{"messages", QT_TRANSLATE_NOOP("messages", "읽기")};
inline constexpr ShownText kSave{"messages", QT_TRANSLATE_NOOP("messages", "저장")};

// Settings files.
//: %1 is the folder of the file.
inline constexpr ShownText kCannotOpenSettings{"messages", QT_TRANSLATE_NOOP("messages", "[%1] 환경파일을 열수 없습니다.")};

// Starting a program; each phrase follows the path.
//: Follows a file's path directly.
inline constexpr ShownText kUnknownFileType{"messages", QT_TRANSLATE_NOOP("messages", "의 파일유형을 알수 없습니다.")};
//: Follows a file's path directly.
inline constexpr ShownText kUnsupportedFileType{"messages", QT_TRANSLATE_NOOP("messages", "은 지원하지 않는 파일유형 입니다.")};
//: Follows a file's path directly.
inline constexpr ShownText kCannotRun{"messages", QT_TRANSLATE_NOOP("messages", "를 실행할수 없습니다.")};
//: Follows a file's path directly.
inline constexpr ShownText kCannotBeFound{"messages", QT_TRANSLATE_NOOP("messages", "를 찾을수 없습니다.")};

// The device folder the launcher runs in could not be made or written.
//: %1 is the folder, %2 which folder failed and why (in English).
inline constexpr ShownText kDeviceFolderUnusable{
    "messages", QT_TRANSLATE_NOOP("messages", "[%1] 장치 폴더를 쓸수 없습니다.\r\n\r\n%2\r\n\r\n"
        "VORNDEK_DEVICE로 쓸수 있는 폴더를 지정하세요.")};

// The main screen.
//: %1 is the skin file's name.
inline constexpr ShownText kSkinFileMissing{
    "messages", QT_TRANSLATE_NOOP("messages", "[%1] 스킨 파일을 찾을수 없습니다.\r\n\r\n환경 설정에서 스킨을 지정하세요.")};
//: %1 is the skin's action text.
inline constexpr ShownText kUnknownCommand{"messages", QT_TRANSLATE_NOOP("messages", "[%1]는 알수없는 명령입니다.")};
//: %1 is the number of seconds left.
inline constexpr ShownText kNavigationCountdown{"messages", QT_TRANSLATE_NOOP("messages", "네비게이션이 %1초 후 자동 실행됩니다.")};
//: %1 is the number of seconds left.
inline constexpr ShownText kImageViewerCountdown{
    "messages", QT_TRANSLATE_NOOP("messages", "이미지 뷰어가 %1초 후 자동 실행됩니다.")};
// The face of the menu's date, time and message captions.
inline const QString kCaptionFace = QStringLiteral("굴림");

// Navigation and players.
inline constexpr ShownText kSetNavigation{"messages", QT_TRANSLATE_NOOP("messages", "환경설정에서 네비게이션을 지정하세요.")};
inline constexpr ShownText kSetMusicPlayer{"messages", QT_TRANSLATE_NOOP("messages", "환경설정에서 MP3 플레이어를 지정하세요.")};

// The skin editor.
inline constexpr ShownText kCloseLayoutEditor{"messages", QT_TRANSLATE_NOOP("messages", "버튼 설정창을 닫아주세요.")};
inline constexpr ShownText kEnterDefaultColourFirst{"messages", QT_TRANSLATE_NOOP("messages", "기본 투명색을 입력후 시도 하세요.")};
inline constexpr ShownText kApplyToAllQuestion{"messages", QT_TRANSLATE_NOOP("messages", "모든 버튼에 적용하세겠습니까?")};
inline constexpr ShownText kApplyPositionsQuestion{
    "messages", QT_TRANSLATE_NOOP("messages", "기존 설정된 위치 정보를 적용하시겠습니까?")};
inline constexpr ShownText kQuitWithoutSavingQuestion{
    "messages", QT_TRANSLATE_NOOP("messages", "내용을 저장하지 않고 종료 하시겠습니까?")};
// Writing the skin for another screen size.
//: %1 is the file's path.
inline constexpr ShownText kOverwriteSkinQuestion{
    "messages", QT_TRANSLATE_NOOP("messages", "[%1] 파일이 이미 있습니다.\r\n덮어쓰시겠습니까?")};
//: %1 is the file's path.
inline constexpr ShownText kSkinWritten{"messages", QT_TRANSLATE_NOOP("messages", "[%1] 파일을 만들었습니다.")};

// The device's Korean folder names.
inline const QString kKoreanStorageCard = QStringLiteral("\\저장소 카드");
inline const QString kMusicFolder = QStringLiteral("\\음악파일");
inline const QString kMovieFolder = QStringLiteral("\\영화파일");
inline const QString kPictureFolder = QStringLiteral("\\그림파일");

} // namespace texts
