# The background and logo chooser.
target_sources(vorndek_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogoColorDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogoFiles.cpp
)
