# The sound volume and the screen's backlight: libpulse for the sound server
# (PipeWire serves its protocol too), QtDBus for logind's SetBrightness.
# libpulse is opened at the first use of the volume (SharedLibrary), so only
# its headers are needed here; the package names it by hand.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_sources(vorndek_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Backlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BacklightSysfs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundVolume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundVolumePulse.cpp
)
target_include_directories(vorndek_platform PRIVATE ${PULSE_INCLUDE_DIRS})
target_link_libraries(vorndek_platform PRIVATE Qt6::DBus)
