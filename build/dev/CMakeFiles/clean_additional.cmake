# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "")
  file(REMOVE_RECURSE
  "CMakeFiles/horvane_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/horvane_autogen.dir/ParseCache.txt"
  "CMakeFiles/horvane_qt_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/horvane_qt_autogen.dir/ParseCache.txt"
  "CMakeFiles/horvane_tests_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/horvane_tests_autogen.dir/ParseCache.txt"
  "horvane_autogen"
  "horvane_qt_autogen"
  "horvane_tests_autogen"
  )
endif()
