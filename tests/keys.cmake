# The screens through steering-wheel keys and a rotary knob: the focus rule
# and the key map without a window, the menu's ring, and every screen
# reached and operated by keys alone at 800 x 480 and 480 x 272.
vorndek_test(keys_tests test_keys_logic.cpp test_keys_menu.cpp test_keys_screens.cpp)
