# Full-screen clock: the layout and texts, and the dialog.
target_sources(vorndek_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClockFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClockDlg.cpp
)
