# Slide show: the listing and time rules, and the dialog.
target_sources(vorndek_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SlideShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageViewDlg.cpp
)
