# Start-up steps that tie the launcher into the device, and the TASKBAR action.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShellShortcut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellSteps.cpp
)
