# Lays out a program folder: cmake -DMANIFEST=<file> -DDEST=<folder> -P layout-program.cmake
# The manifest sets MORVALA_REFRESH (programs and read-only shipped files, refreshed whenever they
# differ, with their permissions) and MORVALA_USER_DATA (files the user changes: databases and the
# passwords they open with, placed only when the folder has none of that name in any letter case,
# so a rebuild never loses a word the user added). Paths are quoted throughout: a folder name with
# ";" or glob characters stays one path.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED MANIFEST OR NOT DEFINED DEST)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=<file> -DDEST=<folder> -P layout-program.cmake")
endif()
include("${MANIFEST}")
file(MAKE_DIRECTORY "${DEST}")

# Copies beside the target and renames over it: a broken copy never leaves half a file, and a
# program that is running keeps its old file until it ends.
function(place source target)
  get_filename_component(name "${target}" NAME)
  set(temporary "${DEST}/.${name}.layout")
  file(COPY_FILE "${source}" "${temporary}")
  file(RENAME "${temporary}" "${target}")
endfunction()

# The folder's name is data: its pattern characters match only themselves in the glob.
string(REGEX REPLACE "([][*?])" "[\\1]" dest_pattern "${DEST}")
file(GLOB present RELATIVE "${DEST}" "${dest_pattern}/*")
set(present_lower "")
foreach(p IN LISTS present)
  string(TOLOWER "${p}" l)
  list(APPEND present_lower "${l}")
endforeach()

foreach(source IN LISTS MORVALA_REFRESH)
  get_filename_component(name "${source}" NAME)
  set(target "${DEST}/${name}")
  if(EXISTS "${target}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${source}" "${target}" RESULT_VARIABLE differs)
    if(differs EQUAL 0)
      continue()
    endif()
  endif()
  place("${source}" "${target}")
endforeach()

foreach(source IN LISTS MORVALA_USER_DATA)
  get_filename_component(name "${source}" NAME)
  string(TOLOWER "${name}" lower)
  if(lower IN_LIST present_lower)
    continue()
  endif()
  place("${source}" "${DEST}/${name}")
endforeach()
