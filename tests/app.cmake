# vorndek_test(app_tests test_x.cpp)
