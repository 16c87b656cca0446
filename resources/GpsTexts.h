#pragma once
// The texts of the GPS time window, in the order an attempt may show them.

#include <QString>

namespace texts {

inline const QString kGpsStatusCaption = QStringLiteral("상태:");
inline const QString kGpsStartStatus = QStringLiteral("접속중...");
inline const QString kGpsConnecting = QStringLiteral("GPS 접속중...");
// Followed by the port name and "]": two lines.
inline const QString kGpsOpenFailed = QStringLiteral("GPS 접속실패\r\n[");
inline const QString kGpsConnected = QStringLiteral("GPS 접속성공");
inline const QString kGpsSetupFailed = QStringLiteral("GPS 환경설정 실패");
inline const QString kGpsReceiving = QStringLiteral("GPS 신호 수신중...");
inline const QString kGpsAnalysing = QStringLiteral("GPS 신호 분석중...");
inline const QString kGpsClockFailed = QStringLiteral("GPS 시간설정 실패");
inline const QString kGpsDone = QStringLiteral("GPS 수신 완료");

} // namespace texts
