# The translations: the .ts files against the sources, the language a locale
# chooses, the pseudo-translation, and the screens in another language.
vorndek_test(translations_tests test_translations.cpp test_translations_screens.cpp)
# lupdate runs over the same folders with the same options as the
# vorndek_update_translations target (lists joined by "|").
list(JOIN VORNDEK_TRANSLATED_FOLDERS "|" translated_folders)
list(JOIN VORNDEK_LUPDATE_OPTIONS "|" lupdate_options)
target_compile_definitions(translations_tests PRIVATE
  VORNDEK_LUPDATE="${VORNDEK_LUPDATE}"
  VORNDEK_LRELEASE="${VORNDEK_LRELEASE}"
  VORNDEK_TS_DIR="${VORNDEK_TS_DIR}"
  VORNDEK_TRANSLATED_FOLDERS="${translated_folders}"
  VORNDEK_LUPDATE_OPTIONS="${lupdate_options}")
