# Skin edit mode end to end through the menu and both editors, and the
# skin written for another screen size.
vorndek_test(skineditor_props_tests test_skineditor_props.cpp)
