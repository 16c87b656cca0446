# The information screens opened from the real menu.
vorndek_test(screens_menu_tests test_screens_menu.cpp)
