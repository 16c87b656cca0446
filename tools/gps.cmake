# GPS time: the window, one attempt over the serial port, the NMEA reading,
# the build date.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GpsAttempt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsTimeDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NmeaSentence.cpp
)

# The day the launcher was built, below which a receiver's date is one that
# its 10-bit GPS week count has rolled over: SOURCE_DATE_EPOCH for a
# reproducible build, else the date of the last commit, else the time of
# configuring.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VORNDEK_BUILD_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT VORNDEK_BUILD_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a count of seconds: ${VORNDEK_BUILD_EPOCH}")
  endif()
else()
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE VORNDEK_BUILD_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result ERROR_QUIET)
  if(NOT git_result EQUAL 0 OR NOT VORNDEK_BUILD_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP VORNDEK_BUILD_EPOCH "%s" UTC)
  endif()
endif()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildEpoch.h
     CONTENT "#pragma once\n// Written by CMake when configuring.\ninline constexpr long long kBuildEpochSeconds = @VORNDEK_BUILD_EPOCH@;\n"
     @ONLY)
target_sources(vorndek_tools PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BuildDate.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/BuildDate.cpp PROPERTIES
                            INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}/generated)
