# Task manager: the dialog and the upkeep of its list of windows.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TaskList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskManagerDlg.cpp
)
