# Information screens: one file of test programs per screen, and one for the
# screens opened from the menu.
include(screens_clock.cmake)
include(screens_calendar.cmake)
include(screens_imageview.cmake)
include(screens_menu.cmake)
