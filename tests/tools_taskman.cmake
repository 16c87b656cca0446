# Task manager; the window list (fake, the launcher's own windows, and X11
# over a private X server with a real window manager).
vorndek_test(tools_taskman_tests test_window_list_x11.cpp x11_session.cpp)
