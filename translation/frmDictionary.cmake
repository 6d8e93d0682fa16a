# The Master Dictionary: its logic without widgets, and its window.
target_sources(morvala_translation_db PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DictionaryGridModel.cpp ${CMAKE_CURRENT_LIST_DIR}/DictionaryGridModel.h
  ${CMAKE_CURRENT_LIST_DIR}/FindHistory.cpp ${CMAKE_CURRENT_LIST_DIR}/FindHistory.h
  ${CMAKE_CURRENT_LIST_DIR}/MasterDictionaryStatements.cpp ${CMAKE_CURRENT_LIST_DIR}/MasterDictionaryStatements.h
  ${CMAKE_CURRENT_LIST_DIR}/SortedWordSetFinder.cpp ${CMAKE_CURRENT_LIST_DIR}/SortedWordSetFinder.h
)
target_sources(morvala_translation_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmDictionary.cpp ${CMAKE_CURRENT_LIST_DIR}/frmDictionary.h
)
