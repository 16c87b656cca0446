# The button layout editor: its arithmetic and lists, and the editor on the menu.
vorndek_test(skineditor_layout_tests test_skineditor_layout.cpp)
