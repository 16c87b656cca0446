# The Debian package, built from this build folder by cpack and unpacked: one
# test program run as one test, so the package is made once.
add_executable(package_tests test_package.cpp)
target_link_libraries(package_tests PRIVATE vorndek_testsupport)
add_dependencies(package_tests vorndek vorndek_demo_pictures vorndek_demo_screenshot vorndek_package_docs)
target_compile_definitions(package_tests PRIVATE
  VORNDEK_CPACK="${CMAKE_CPACK_COMMAND}"
  VORNDEK_BUILD_DIR="${PROJECT_BINARY_DIR}"
  VORNDEK_VERSION="${PROJECT_VERSION}"
  VORNDEK_SCREENSHOT="$<TARGET_FILE:vorndek_demo_screenshot>")
add_test(NAME Package.BuildsInstallsAndStarts COMMAND package_tests)
set_tests_properties(Package.BuildsInstallsAndStarts PROPERTIES TIMEOUT 600)

# The first-run copy of the installed demo device.
vorndek_test(device_seed_tests test_device_seed.cpp)
