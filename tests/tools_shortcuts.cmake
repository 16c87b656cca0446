# Shortcut browser: list, pages, touches, delete mode, Add, layout.
vorndek_test(tools_shortcuts_tests test_tools_shortcuts.cpp)
# The menu's buttons opening the tool screens through the application's screens.
vorndek_test(tools_menu_entries_tests test_tools_menu_entries.cpp)
