# The autocomplete list and the add-new-word dialog, and the logic beside them that needs no window.
target_sources(morvala_translation_db PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoCompleteSearch.cpp ${CMAKE_CURRENT_LIST_DIR}/AutoCompleteSearch.h
  ${CMAKE_CURRENT_LIST_DIR}/WordPairStore.cpp ${CMAKE_CURRENT_LIST_DIR}/WordPairStore.h
  ${CMAKE_CURRENT_LIST_DIR}/WordTable.cpp ${CMAKE_CURRENT_LIST_DIR}/WordTable.h
)
target_sources(morvala_translation_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmAutoComplete.cpp ${CMAKE_CURRENT_LIST_DIR}/frmAutoComplete.h
  ${CMAKE_CURRENT_LIST_DIR}/frmAddNewWord.cpp ${CMAKE_CURRENT_LIST_DIR}/frmAddNewWord.h
  ${CMAKE_CURRENT_LIST_DIR}/windowparts.cpp ${CMAKE_CURRENT_LIST_DIR}/windowparts.h
)
