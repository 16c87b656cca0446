# Settings screens: one file of test programs per screen.
include(settings_sheet.cmake)
include(settings_logocolor.cmake)
