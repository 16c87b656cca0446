vorndek_test(device_fs_tests test_device_fs.cpp test_odd_files.cpp)
vorndek_test(core_tests
  test_core_config_keys.cpp
  test_core_day_night.cpp
  test_core_ini_store.cpp
  test_core_launcher.cpp
  test_core_sun_cache.cpp
  test_core_sun_times.cpp
)
vorndek_test(platform_services_tests test_platform_services.cpp)
