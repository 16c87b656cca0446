# The full-screen clock: layout, texts, the device's locale and the screen.
vorndek_test(screens_clock_tests test_screens_clock.cpp)
