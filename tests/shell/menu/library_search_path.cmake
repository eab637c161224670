# The library search path of the program, of the module that holds the program proper and of its print
# module, built and installed: no empty entry (the
# dynamic loader reads one as the working directory) and none relative to the working directory; every
# library they need found outside a folder full of bad ones; and the installed program comes up from that
# folder and ends cleanly (the smoke test, run on the installed copy).
#
# cmake -DREADELF=... -DLDD=... -DBUILD_DIR=... -DWORK_DIR=... -DPROGRAM=... -DPRINT_MODULE=...
#       [-DPROGRAM_MODULE=...] -DBINDIR=... -DMODULE_DIR=... -DSMOKE_TEST=... -P library_search_path.cmake

set(bad_libraries libgcc_s.so.1 libstdc++.so.6 libc.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6
    libQt6PrintSupport.so.6 libcups.so.2)
set(bad_folder "${WORK_DIR}/bad-libraries")
set(prefix "${WORK_DIR}/installed")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${bad_folder}")
foreach(name IN LISTS bad_libraries)
    file(WRITE "${bad_folder}/${name}" "not a library\n")
endforeach()

set(faults "")

function(check_binary file)
    set(mine "")
    execute_process(COMMAND "${READELF}" -d "${file}" RESULT_VARIABLE status OUTPUT_VARIABLE dynamic
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        string(APPEND mine "\n${file}: readelf failed: ${errors}")
    endif()
    string(REGEX MATCHALL "Library r[a-z]*path: \\[[^]\n]*\\]" paths "${dynamic}")
    foreach(entry IN LISTS paths)
        string(REGEX REPLACE "^Library r[a-z]*path: \\[(.*)\\]$" "\\1" path "${entry}")
        if(path STREQUAL "" OR path MATCHES "^:" OR path MATCHES "::" OR path MATCHES ":$")
            string(APPEND mine "\n${file}: an empty entry in its search path [${path}]")
        endif()
        string(REPLACE ":" ";" dirs "${path}")
        foreach(dir IN LISTS dirs)
            if(NOT dir STREQUAL "" AND NOT dir MATCHES "^(/|\\$ORIGIN|\\$\\{ORIGIN\\})")
                string(APPEND mine "\n${file}: '${dir}' in its search path is relative to the working directory")
            endif()
        endforeach()
    endforeach()
    # What the dynamic loader finds for it, asked from the folder of bad libraries.
    execute_process(COMMAND "${LDD}" "${file}" WORKING_DIRECTORY "${bad_folder}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE found ERROR_VARIABLE errors)
    string(FIND "${found}" "${bad_folder}" from_bad_folder)
    if(NOT status EQUAL 0 OR found MATCHES "not found" OR NOT from_bad_folder EQUAL -1)
        string(APPEND mine "\n${file}: its libraries as found from ${bad_folder}:\n${found}${errors}")
    endif()
    set(faults "${faults}${mine}" PARENT_SCOPE)
endfunction()

set(installed_files "${prefix}/${BINDIR}/tolvek")
foreach(file IN ITEMS "${PROGRAM}" "${PRINT_MODULE}" "${PROGRAM_MODULE}")
    if(file)
        check_binary("${file}")
        get_filename_component(name "${file}" NAME)
        if(NOT file STREQUAL "${PROGRAM}")
            list(APPEND installed_files "${prefix}/${MODULE_DIR}/${name}")
        endif()
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
foreach(installed IN LISTS installed_files)
    if(EXISTS "${installed}")
        check_binary("${installed}")
    else()
        set(faults "${faults}\n${installed}: not installed")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "library search path:${faults}")
endif()

# The installed program: the smoke test's starts, one of them from the folder of bad libraries.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TOLVEK_PROGRAM=${prefix}/${BINDIR}/tolvek"
                        "${SMOKE_TEST}" comesUpAndEndsCleanly
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed program:\n${output}")
endif()
list(JOIN installed_files ", " installed_list)
message(STATUS "search paths clean (${PROGRAM}, ${PRINT_MODULE}, ${PROGRAM_MODULE}; installed: ${installed_list}); "
               "the installed program came up and ended cleanly")
file(REMOVE_RECURSE "${WORK_DIR}")
