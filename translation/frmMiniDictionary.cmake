# The Quick Dictionary: its window, and the logic beside it that needs no window.
target_sources(morvala_translation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/copiedtext.cpp ${CMAKE_CURRENT_LIST_DIR}/copiedtext.h
  ${CMAKE_CURRENT_LIST_DIR}/QuickDictionaryHistory.cpp ${CMAKE_CURRENT_LIST_DIR}/QuickDictionaryHistory.h
  ${CMAKE_CURRENT_LIST_DIR}/speakabletext.cpp ${CMAKE_CURRENT_LIST_DIR}/speakabletext.h
)
target_sources(morvala_translation_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmMiniDictionary.cpp ${CMAKE_CURRENT_LIST_DIR}/frmMiniDictionary.h
)
