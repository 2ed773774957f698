# Fails when a source file includes a header of a layer above its own.
#   cmake -DROOT=<tree> -P CheckLayers.cmake
# Each rule: a folder, then the include prefixes its files may use. The first
# rule whose folder holds the file decides; folders without a rule (app, tests,
# tools, bench, fuzz) may include anything.
cmake_minimum_required(VERSION 3.25)

set(rules
  "platform/core|platform/core"
  "platform|platform"
  "engine|engine"
  "model|model"
  "net|net,model,platform/core,platform/device,platform/services,platform/socketio"
  "toolkit|toolkit,platform"
  "match/rules|match/rules,model"
  "match|match,toolkit,net,model,engine,platform"
  "lobby|lobby,match,toolkit,net,model,engine,platform")
set(layers platform engine model net toolkit match lobby app)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P CheckLayers.cmake")
endif()

set(violations 0)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    if(file IN_LIST claimed)
      continue()
    endif()
    list(APPEND claimed "${file}")
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      if(NOT top IN_LIST layers)
        continue()  # a header beside the file, or not one of ours
      endif()
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}/" at)
        if(at EQUAL 0)
          set(ok TRUE)
          break()
        endif()
      endforeach()
      if(NOT ok)
        message(SEND_ERROR "${file} includes \"${header}\", above its layer ${folder}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations EQUAL 0)
  list(LENGTH claimed checked)
  message(STATUS "layering holds in ${checked} files")
endif()
