# The skin properties editor, and the skin for another screen size.
target_sources(vorndek_skineditor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkinPropsDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinScaling.cpp
)
