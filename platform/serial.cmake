# The serial port service: host serial devices over termios, gpsd streams,
# and the scripted line that tests use.
target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SerialPort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialPortFake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialPortGpsd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialPortTermios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialPortWait.cpp
)
