# Calendar: the calendar's place on the screen, and the dialog.
target_sources(vorndek_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CalendarLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalendarDlg.cpp
)
