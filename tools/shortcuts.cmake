# Shortcut browser: the screen, its list and paging, and its layout.
target_sources(vorndek_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShortcutListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShortcutList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShortcutLayout.cpp
)
