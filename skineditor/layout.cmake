# The button layout editor: its window and its work apart from the window.
target_sources(vorndek_skineditor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ButtonLayoutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutEditing.cpp
)
