# The dialog framework: templates, dialog units, the dialog class and the
# modal driver for tests.
target_sources(vorndek_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalDriver.cpp
)
