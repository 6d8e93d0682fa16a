# The autocomplete list and the add-new-word dialog: their logic without windows, and the windows.
morvala_add_test(tst_autocompletesearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_autocompletesearch.cpp
  LIBS morvala_translation_db morvala_database_testsupport)
add_dependencies(tst_autocompletesearch MorvalaDictBuilder) # upgrades an older dictionary
morvala_add_test(tst_wordpairstore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wordpairstore.cpp
  LIBS morvala_translation_db morvala_database_testsupport morvala_database_connection)

# A stand-in Quick Dictionary over real databases for the windows' tests.
add_library(morvala_quickdictionary_standin STATIC ${CMAKE_CURRENT_LIST_DIR}/QuickDictionaryStandIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuickDictionaryStandIn.h)
target_include_directories(morvala_quickdictionary_standin PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(morvala_quickdictionary_standin PUBLIC morvala_translation_db morvala_database_testsupport
  morvala_database_connection Qt6::Widgets)

morvala_add_test(tst_frmautocomplete SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmautocomplete.cpp
  LIBS morvala_translation_ui morvala_quickdictionary_standin)
morvala_add_test(tst_frmaddnewword SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmaddnewword.cpp
  LIBS morvala_translation_ui morvala_quickdictionary_standin)
target_compile_definitions(tst_frmaddnewword PRIVATE MORVALA_HELP_DIR="${MORVALA_HELP_DIR}")
add_dependencies(tst_frmaddnewword morvala_help_files)
