# The programs that run tests and benchmarks: one per folder of the program, built alike.
#   selvar_program(NAME KIT <library> KIT_MAIN <library> MAIN kit|own SOURCES ... LIBRARIES ...)
# KIT is the framework the program links; MAIN says whether the framework's main() (KIT_MAIN)
# runs the program or its folder brings its own (the window programs start a headless session
# first).
function(selvar_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "KIT;KIT_MAIN;MAIN" "SOURCES;LIBRARIES")
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_MAIN STREQUAL "kit")
    target_link_libraries(${name} PRIVATE ${ARG_KIT_MAIN})
  elseif(NOT ARG_MAIN STREQUAL "own")
    message(FATAL_ERROR "${name}: MAIN must name the framework or be own")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} ${ARG_KIT})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
