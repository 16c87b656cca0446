# vorndek_test(controls_tests test_x.cpp)
