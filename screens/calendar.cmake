# Sources of this screen: target_sources(vorndek_lib PRIVATE ...)
