vorndek_test(device_fs_tests test_device_fs.cpp test_odd_files.cpp)
vorndek_test(core_tests
  test_core_config_keys.cpp
  test_core_day_night.cpp
  test_core_ini_store.cpp
  test_core_launcher.cpp
  test_core_sun_cache.cpp
  test_core_sun_times.cpp
  test_core_text_round_trip.cpp
)
vorndek_test(platform_services_tests test_platform_services.cpp)

# What a power cut can leave of a save, on a journaling and on a FAT model:
# the probe's saves are recorded with strace.
add_executable(vorndek_save_probe save_probe.cpp)
target_link_libraries(vorndek_save_probe PRIVATE vorndek_platform)
vorndek_test(crash_state_tests test_crash_states.cpp crash_model.cpp syscall_trace.cpp)
add_dependencies(crash_state_tests vorndek_save_probe)
target_compile_definitions(crash_state_tests PRIVATE VORNDEK_SAVE_PROBE="$<TARGET_FILE:vorndek_save_probe>")
# The sound volume against a private PulseAudio, the backlight on a stand-in folder.
vorndek_test(platform_level_tests test_platform_levels.cpp pulse_session.cpp)
