# Dialog templates, one JSON file per dialog id, compiled in (":/templates/<id>.json").
target_sources(vorndek_resources PRIVATE ${CMAKE_CURRENT_LIST_DIR}/templates.qrc)
