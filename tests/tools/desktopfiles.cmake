# The icons, launcher, autostart entry and software-centre description, as the real code writes them,
# checked by the desktop's own validators and started the way a desktop starts them.
morvala_add_test(tst_desktopfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_desktopfiles.cpp
  LIBS morvala_setup morvala_settings)
target_compile_definitions(tst_desktopfiles PRIVATE MORVALA_THEME_ICON_DIR="${MORVALA_THEME_ICON_DIR}")
add_dependencies(tst_desktopfiles morvala_theme_icons)
