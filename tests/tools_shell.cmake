# Start-up steps and the TASKBAR action; the device's process snapshot; the
# device tools reached from the real menu.
vorndek_test(tools_shell_tests test_tools_shell.cpp test_process_snapshot.cpp test_tools_device_menu.cpp)
