# The background and logo chooser over the real menu.
vorndek_test(settings_logocolor_tests test_settings_logocolor.cpp)
