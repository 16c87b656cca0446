vorndek_test(dialog_tests test_dialog.cpp)
