#pragma once
// The texts of the GPS time window, in the order an attempt may show them.

#include "resources/ShownText.h"

#include <QString>

namespace texts {

// The caption "상태:" and the first status "접속중..." stand in the window's
// template.
inline constexpr ShownText kGpsConnecting{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 접속중...")};
//: Followed by the port name and "]": two lines.
inline constexpr ShownText kGpsOpenFailed{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 접속실패\r\n[")};
inline constexpr ShownText kGpsConnected{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 접속성공")};
inline constexpr ShownText kGpsSetupFailed{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 환경설정 실패")};
inline constexpr ShownText kGpsReceiving{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 신호 수신중...")};
inline constexpr ShownText kGpsAnalysing{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 신호 분석중...")};
inline constexpr ShownText kGpsClockFailed{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 시간설정 실패")};
inline constexpr ShownText kGpsDone{"gps time", QT_TRANSLATE_NOOP("gps time", "GPS 수신 완료")};

} // namespace texts
