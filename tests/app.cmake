# The executable's start-up, the single instance and the demo device.
vorndek_test(app_tests
  test_app_instance.cpp
  test_app_executable.cpp
)
# The executable tests start the real launcher.
add_dependencies(app_tests vorndek)
target_compile_definitions(app_tests PRIVATE VORNDEK_EXECUTABLE="$<TARGET_FILE:vorndek>")
