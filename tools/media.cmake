# Media selection: the screen, its layout and the play list.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MediaSelectDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenButtons.cpp  # shared with the shortcut browser
)
