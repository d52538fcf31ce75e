# Configures and builds one preset of this source (and, with PACKAGE, runs
# cpack in its tree): a test of the test tree whose pass is a fixture of the
# tests run in that preset's tree.
# Usage: cmake -DPRESET=NAME -DTREE=ITS_FOLDER [-DPACKAGE=ON] -P build_preset.cmake (from the source folder)
execute_process(COMMAND ${CMAKE_COMMAND} --preset ${PRESET} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset ${PRESET} COMMAND_ERROR_IS_FATAL ANY)
if(PACKAGE)
  execute_process(COMMAND cpack WORKING_DIRECTORY ${TREE} COMMAND_ERROR_IS_FATAL ANY)
endif()
