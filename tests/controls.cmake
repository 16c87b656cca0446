vorndek_test(controls_tests
  test_controls_pictures.cpp
  test_controls_picture_part.cpp
  test_controls_cache_input.cpp
  test_controls_buttons.cpp
)
# The part tests write PNGs of every kind with libpng itself.
target_link_libraries(controls_tests PRIVATE PNG::PNG)
