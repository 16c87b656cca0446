# Media selection: the screen, its play list and the player that reads it.
vorndek_test(tools_media_tests test_tools_media.cpp)
