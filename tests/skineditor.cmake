# Skin editor: one file of test programs per editor.
include(skineditor_layout.cmake)
include(skineditor_props.cmake)
