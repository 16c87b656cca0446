# Task manager over a window list in memory; the window list (and the task
# manager on it) over a private X server with a real window manager.
vorndek_test(tools_taskman_tests test_tools_taskman.cpp test_window_list_x11.cpp x11_session.cpp
  test_compound_text.cpp text_cuts.cpp)
