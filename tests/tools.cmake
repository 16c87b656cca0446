# Launch screens and device tools: one file of test programs per screen or step.
include(tools_shortcuts.cmake)
include(tools_media.cmake)
include(tools_gps.cmake)
include(tools_taskman.cmake)
include(tools_shell.cmake)
