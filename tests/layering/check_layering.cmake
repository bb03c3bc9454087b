# Compiles one scratch file per case (a single include) with the include
# path of the named library and checks that it compiles or is refused as
# expected; then checks the rules no include path can express.
file(STRINGS ${CASES} cases)
foreach(line IN LISTS cases)
  string(REPLACE "|" ";" fields "${line}")
  list(POP_FRONT fields library header expect)
  set(flags "")
  foreach(dir IN LISTS fields)
    list(APPEND flags -I${dir})
  endforeach()
  string(MAKE_C_IDENTIFIER "${library}_${header}" stem)
  set(scratch ${SCRATCH_DIR}/${stem}.cpp)  # away from the sources, so only the path finds headers
  file(WRITE ${scratch} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${scratch}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(expect STREQUAL "allowed" AND NOT result EQUAL 0)
    message(SEND_ERROR "${library} cannot include ${header}:\n${errors}")
  elseif(expect STREQUAL "refused" AND result EQUAL 0)
    message(SEND_ERROR "${library} can include ${header}, a layer it must not see")
  elseif(expect STREQUAL "refused" AND NOT errors MATCHES "${header}")
    message(SEND_ERROR "${library} including ${header} failed for another reason:\n${errors}")
  else()
    message(STATUS "${library} ${expect} ${header}")
  endif()
endforeach()

# Simulation sees framework/terminal through screen's headers and must not
# name it itself; the environment reaches the compiler only through
# simulation; no library climbs out of its folder with a relative include.
function(refuse_includes folder pattern why)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} hits REGEX "^#include \"${pattern}")
    if(hits)
      message(SEND_ERROR "${file}: ${hits} (${why})")
    endif()
  endforeach()
endfunction()
refuse_includes(simulation "framework/" "simulation reaches the terminal through screen")
refuse_includes(environment "compiler/" "the environment reaches the compiler through simulation")
foreach(folder base framework screen compiler logic simulation environment help)
  refuse_includes(${folder} "\\.\\./" "an include climbs out of its folder")
endforeach()
