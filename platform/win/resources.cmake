# m7_add_resources(target TYPE NAME FILE [TYPE NAME FILE ...])
# Embeds the files in target as its module resources (win/resource.h): a generated source holds their
# bytes in a static ResourceTable, regenerated when a file changes. Types and names are plain words
# ("PNG", "RCDATA" is written "#10").
# A static library keeps an object file only when something refers to it, so the generated source also
# defines `const win::ResourceTable& win::linked_resources::<target>()` (the target's name made an
# identifier): code of a static library calls it to carry the table into every module it is linked into.
# Cached, so that the function works in every folder, not only in the one that includes this file.
set(M7_EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_resources.cmake CACHE INTERNAL "")

function(m7_add_resources target)
  set(entries ${ARGN})
  list(LENGTH entries count)
  math(EXPR remainder "${count} % 3")
  if(count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "m7_add_resources(${target}): give TYPE NAME FILE triples")
  endif()
  set(files)
  set(absolute)
  foreach(index RANGE 2 ${count} 3)
    if(index LESS count)
      list(GET entries ${index} file)
      get_filename_component(file ${file} ABSOLUTE)
      list(APPEND files ${file})
      list(REMOVE_AT entries ${index})
      list(INSERT entries ${index} ${file})
    endif()
  endforeach()
  string(REPLACE ";" "|" packed "${entries}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(MAKE_C_IDENTIFIER ${target} anchor)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DENTRIES=${packed}" "-DANCHOR=${anchor}"
            -P ${M7_EMBED_RESOURCES_SCRIPT}
    DEPENDS ${files} ${M7_EMBED_RESOURCES_SCRIPT}
    COMMENT "Embedding the resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
