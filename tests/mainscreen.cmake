# vorndek_test(mainscreen_tests test_x.cpp)
