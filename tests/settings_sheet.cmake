# Test programs of this screen: vorndek_test(name files...)
# The settings sheet and its pages, through their controls by id.
vorndek_test(settings_sheet_tests test_settings_sheet.cpp test_settings_pages.cpp test_settings_menu.cpp
  test_settings_day_night.cpp)
