# Media selection: the screen, its play list and the player that reads it.
vorndek_test(tools_media_tests test_tools_media.cpp)
# Debian's mpv reads the play list (skipped where it is not installed).
vorndek_test(tools_playlist_peer_tests test_tools_playlist_peer.cpp)
