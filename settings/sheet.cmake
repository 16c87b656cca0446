# The settings sheet, its pages and the key-to-control table.
target_sources(vorndek_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsSheetDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTable.cpp
)
