# Sources of this editor: target_sources(vorndek_lib PRIVATE ...)
