# target_build_paths(TARGET NAME VALUE [NAME VALUE...]): for each NAME, a
# constant `extern const char NAME[]` of TARGET holding VALUE (generator
# expressions allowed: a program of this build, a folder of this clone). They
# are written into a small source of their own in the build folder, which the
# target's sources declare where they use them. On a compile line a clone's
# path would make every object of the target the clone's own in the compiler
# cache; this way a new clone compiles again only that one source.
function(target_build_paths target)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "target_build_paths(${target} NAME VALUE [NAME VALUE...]): a value for each name")
  endif()
  set(content "// This build's paths, written by CMake (cmake/BuildPaths.cmake).\n")
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND content "extern const char ${name}[];\nextern const char ${name}[] = \"${value}\";\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${target} PRIVATE ${source})
endfunction()
