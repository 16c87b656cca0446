target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PictureMemory.cpp
)
