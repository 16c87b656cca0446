target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminationSignals.cpp
  # Telling a service manager that the launcher runs and is not hung.
  ${CMAKE_CURRENT_LIST_DIR}/FirstWindowShown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceNotifier.cpp
)
