target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DerivedData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceFs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceSeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileResidency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeOpen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WildcardPattern.cpp
)
target_link_libraries(vorndek_platform PRIVATE ${CMAKE_DL_LIBS})
