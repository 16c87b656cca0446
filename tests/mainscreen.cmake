vorndek_test(dialog_tests test_dialog.cpp test_dialog_controls.cpp test_dialog_lists.cpp test_dialog_common.cpp
  test_dialog_finger.cpp)
vorndek_test(mainscreen_tests test_mainscreen_logic.cpp test_mainscreen.cpp test_mainscreen_day_night.cpp)
# The volume and brightness actions, against a private PulseAudio too.
vorndek_test(mainscreen_level_tests test_mainscreen_levels.cpp pulse_session.cpp)
