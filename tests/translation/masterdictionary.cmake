# The Master Dictionary through its real window in the real main window, on dictionaries made by the
# project's builder.
morvala_add_test(tst_masterdictionary SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_masterdictionary.cpp
  LIBS morvala_translation_ui morvala_shell morvala_database_testsupport morvala_database_connection)
morvala_add_test(tst_masterdictionarylogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_masterdictionarylogic.cpp
  LIBS morvala_translation_db morvala_database_testsupport)
