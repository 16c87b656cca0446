# The slide show: listing and time rules, and the screen.
vorndek_test(screens_imageview_tests test_screens_imageview.cpp)
