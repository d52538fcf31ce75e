# preset_tree(VAR PRESET): the folder PRESET builds into, as the presets'
# binaryDir (cmake/presets/base.json) says for every one of them. The scripts
# are handed it; `cmake -DPRESET=NAME -P cmake/PresetTree.cmake` prints it.
get_filename_component(preset_source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(READ ${CMAKE_CURRENT_LIST_DIR}/presets/base.json preset_base)
string(JSON preset_binary_dir GET "${preset_base}" configurePresets 0 binaryDir)
function(preset_tree var preset)
  string(REPLACE "\${sourceDir}" "${preset_source_dir}" tree "${preset_binary_dir}")
  string(REPLACE "\${presetName}" "${preset}" tree "${tree}")
  set(${var} ${tree} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  preset_tree(tree ${PRESET})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${tree}")
endif()
