# Every screen at every screen size against the finger rule.
vorndek_test(finger_tests test_finger_sizes.cpp finger_measure.cpp test_finger_rule.cpp test_finger_rows.cpp
  text_cuts.cpp)
