# Information screens: one file of test programs per screen.
include(screens_clock.cmake)
include(screens_calendar.cmake)
include(screens_imageview.cmake)
