vorndek_test(controls_tests
  test_controls_pictures.cpp
  test_controls_cache_input.cpp
  test_controls_buttons.cpp
)
