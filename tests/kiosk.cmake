# The real launcher under a Wayland kiosk compositor (cage, headless).
vorndek_test(kiosk_tests test_kiosk.cpp)
add_dependencies(kiosk_tests vorndek vorndek_demo_pictures)
target_compile_definitions(kiosk_tests PRIVATE
  VORNDEK_EXECUTABLE="$<TARGET_FILE:vorndek>"
  VORNDEK_DEMO_PICTURES="$<TARGET_FILE:vorndek_demo_pictures>")
