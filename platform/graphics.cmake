target_sources(vorndek_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureMemory.cpp
)
