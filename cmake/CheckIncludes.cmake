# Checks that the sources of one folder include only headers of the layers below it (or its own):
#   cmake -DFOLDER=src/ui -DALLOWED="rtl/;ui/;image-codecs/win/" [-DSKIP="win/"] -P CheckIncludes.cmake
# run from the source tree's top. Every quoted include must start with one of ALLOWED (the
# includes are written from src/); SKIP names sub-folders of FOLDER checked on their own.
# Angle-bracket includes are the system's and the libraries'. Fails naming each include that
# reaches elsewhere.
if(NOT FOLDER OR NOT ALLOWED)
  message(FATAL_ERROR "usage: cmake -DFOLDER=dir -DALLOWED=prefix;... [-DSKIP=dir;...] -P CheckIncludes.cmake")
endif()
file(GLOB_RECURSE sources RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
  "${FOLDER}/*.h" "${FOLDER}/*.cpp" "${FOLDER}/*.c")
if(NOT sources)
  message(FATAL_ERROR "${FOLDER}: no sources")
endif()
# Sets result to whether text starts with one of the prefixes that follow.
function(starts_with_one_of result text)
  foreach(prefix ${ARGN})
    string(FIND "${text}" "${prefix}" at)
    if(at EQUAL 0)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

list(TRANSFORM SKIP PREPEND "${FOLDER}/" OUTPUT_VARIABLE skipped_folders)
set(faults "")
foreach(source ${sources})
  starts_with_one_of(skipped "${source}" ${skipped_folders})
  if(skipped)
    continue()
  endif()
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    starts_with_one_of(ok "${header}" ${ALLOWED})
    if(NOT ok)
      string(APPEND faults "\n  ${source}: ${header}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${FOLDER} may include only ${ALLOWED}; these reach elsewhere:${faults}")
endif()
message(STATUS "${FOLDER}: ${ALLOWED}")
