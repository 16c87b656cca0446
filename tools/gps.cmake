# GPS time: the window, one attempt over the serial port, the NMEA reading.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GpsAttempt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsTimeDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NmeaSentence.cpp
)
