# Start-up steps and the TASKBAR action; the device's process snapshot.
vorndek_test(tools_shell_tests test_tools_shell.cpp test_process_snapshot.cpp)
