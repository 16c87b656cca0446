# GPS time: the NMEA reading, one attempt on a scripted line, the window on
# a scripted line, on pseudo-terminals and on gpsd.
vorndek_test(tools_gps_tests
  test_tools_nmea.cpp
  test_tools_gps_attempt.cpp
  test_tools_gps_window.cpp
  test_tools_gps_receiver.cpp
  test_tools_gps_menu.cpp
  test_serial_pty.cpp
  text_cuts.cpp
)

# The serial port service on pseudo-terminals and loopback sockets.
vorndek_test(platform_serial_tests test_platform_serial.cpp test_serial_pty.cpp)
