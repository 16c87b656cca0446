# Shortcut browser: list, pages, touches, delete mode, Add, layout.
vorndek_test(tools_shortcuts_tests test_tools_shortcuts.cpp)
