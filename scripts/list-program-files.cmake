# Prints the names of the programs and shipped files a program folder gets (not the user's data):
# cmake -DMANIFEST=<file> -P list-program-files.cmake
cmake_minimum_required(VERSION 3.25)
include("${MANIFEST}")
foreach(source IN LISTS MORVALA_REFRESH)
  get_filename_component(name "${source}" NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}")
endforeach()
