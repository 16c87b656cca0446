# GPS time: the NMEA reading, one attempt on a scripted line, the window.
vorndek_test(tools_gps_tests
  test_tools_nmea.cpp
  test_tools_gps_attempt.cpp
  test_tools_gps_window.cpp
)
