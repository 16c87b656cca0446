# What the device tools reach: the window system's top-level windows (X11
# through xcb and xcb-ewmh) and the device's running programs. xcb-ewmh is
# opened with the first window list (SharedLibrary), so only its header is
# needed here; the package names it by hand.
find_path(XCB_EWMH_INCLUDE_DIR xcb/xcb_ewmh.h REQUIRED)
find_library(XCB_LIBRARY xcb REQUIRED)
target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CompoundText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessSnapshotFake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowListFake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowListQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowListX11.cpp
)
target_include_directories(vorndek_platform PRIVATE ${XCB_EWMH_INCLUDE_DIR})
target_link_libraries(vorndek_platform PUBLIC ${XCB_LIBRARY})
