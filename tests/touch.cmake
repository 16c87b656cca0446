# The screens through touch events of a registered touch screen: taps, holds,
# drags and a second finger, at 800 x 480.
vorndek_test(touch_tests test_touch_menu.cpp test_touch_screens.cpp
  test_touch_settings.cpp test_touch_editmode.cpp)
