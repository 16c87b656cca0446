# The executable's start-up, the single instance and the demo device.
vorndek_test(app_tests
  test_app_instance.cpp
  test_app_executable.cpp
  test_app_demo.cpp
  test_service_notifier.cpp
  test_app_oddfiles.cpp
  x11_session.cpp
)
# The executable tests start the real launcher; the demo tests run
# make-device.sh with the demo's picture maker.
add_dependencies(app_tests vorndek vorndek_demo_pictures vorndek_demo_screenshot)
target_compile_definitions(app_tests PRIVATE
  VORNDEK_EXECUTABLE="$<TARGET_FILE:vorndek>"
  VORNDEK_DEMO_PICTURES="$<TARGET_FILE:vorndek_demo_pictures>"
  VORNDEK_SCREENSHOT="$<TARGET_FILE:vorndek_demo_screenshot>"
  VORNDEK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
