# The calendar screen.
vorndek_test(screens_calendar_tests test_screens_calendar.cpp)
