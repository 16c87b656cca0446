# Sources of this screen: target_sources(vorndek_lib PRIVATE ...)
target_sources(vorndek_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTable.cpp
)
