# The built-in bitmaps and icons, compiled in (see controls/BuiltinPictures.h).
target_sources(vorndek_resources PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pictures.qrc)

# Draws the pictures anew: cmake --build <dir> --target vorndek_make_pictures,
# then run it with resources/pictures as its argument and commit the files.
add_executable(vorndek_make_pictures EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/pictures/make_pictures.cpp)
target_link_libraries(vorndek_make_pictures PRIVATE Qt6::Gui)
