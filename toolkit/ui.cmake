# The dialog framework: templates, dialog units, the dialog class, its
# control kinds, fonts, list selection, message boxes, the modal driver for
# tests, the one-finger rule for touches, the keys of the screens, the
# closing of the screens on a termination signal, and the language: the
# translation the device's locale chooses, the templates' texts in it and
# the pseudo-translation.
target_sources(vorndek_toolkit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogCalendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogSpin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyNavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NightLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OneFinger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PseudoTranslation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenCloser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchArea.cpp
)
# The common dialogs: services that tests answer, and their on-screen dialogs.
target_sources(vorndek_toolkit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColourChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogColour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogOpenFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTouch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenFile.cpp
)
