vorndek_test(controls_tests
  test_controls_pictures.cpp
)
