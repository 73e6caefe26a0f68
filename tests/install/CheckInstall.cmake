# Installs the build into a fresh prefix, checks the files of the install, then starts the installed program
# offscreen with --check-resources: it must find its template, help and report templates in the prefix, start
# on a new data file in the user's data folder and end by itself. A template put beside the program must win;
# with the help pages taken away, it must name them as missing and end with a failure.
# Arguments: BUILD_DIR (the build folder), WORK_DIR (a folder of the test's own, emptied first).

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    fail("The install failed:\n${output}")
endif()

set(id io.github.cibarium.Cibarium)
set(data ${prefix}/share/cibarium)
foreach(file bin/cibarium share/cibarium/Template.000 share/cibarium/Template.pl share/cibarium/help/en/index.html
        share/cibarium/help/pl/index.html share/cibarium/help/style.css
        share/cibarium/Reports/repDieticianENG.html share/applications/${id}.desktop
        share/metainfo/${id}.metainfo.xml share/mime/packages/${id}.xml share/icons/hicolor/scalable/apps/${id}.svg
        share/icons/hicolor/16x16/apps/${id}.png share/icons/hicolor/256x256/apps/${id}.png
        bin/cibarium-cli share/man/man1/cibarium-cli.1 share/man/pl/man1/cibarium-cli.1
        share/bash-completion/completions/cibarium-cli)
    if(NOT EXISTS ${prefix}/${file})
        fail("The install has no ${file}")
    endif()
endforeach()
file(GLOB_RECURSE stray RELATIVE ${prefix}/bin ${prefix}/bin/*)
list(SORT stray)
if(NOT stray STREQUAL "cibarium;cibarium-cli")
    fail("The bin folder holds more than the program and its command-line tool: ${stray}")
endif()

# Runs the installed program with private settings, data and runtime folders.
function(run_installed result_var output_var)
    set(home ${WORK_DIR}/home)
    file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${home}/config
                XDG_DATA_HOME=${home}/data XDG_RUNTIME_DIR=${home}/runtime
                ${prefix}/bin/cibarium --check-resources
        WORKING_DIRECTORY ${WORK_DIR}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}${errors}" PARENT_SCOPE)
endfunction()

run_installed(result output)
if(NOT result EQUAL 0)
    fail("The installed program did not start and end cleanly (${result}):\n${output}")
endif()
foreach(line "template found: ${data}/Template.000" "help found: ${data}/help" "reports found: ${data}/Reports")
    string(FIND "${output}" "${line}\n" at)
    if(at EQUAL -1)
        fail("The installed program did not report \"${line}\":\n${output}")
    endif()
endforeach()
if(NOT EXISTS ${WORK_DIR}/home/data/Quenby/Cibarium/Database/Cibarium.dat)
    fail("The installed program made no data file in the user's data folder:\n${output}")
endif()
if(EXISTS ${prefix}/bin/Database)
    fail("The installed program wrote into its bin folder")
endif()

# The installed command-line tool finds the report templates of the prefix too.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK_DIR}/home/config XDG_RUNTIME_DIR=${WORK_DIR}/home/runtime
            ${prefix}/bin/cibarium-cli report recipes --language en --pdf ${WORK_DIR}/recipes.pdf
            --file ${WORK_DIR}/home/data/Quenby/Cibarium/Database/Cibarium.dat
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/recipes.pdf)
    fail("The installed command-line tool wrote no report (${result}):\n${output}${errors}")
endif()

# A resource beside the program comes first (the build tree, an unpacked copy).
file(COPY ${data}/Template.000 DESTINATION ${prefix}/bin)
run_installed(result output)
string(FIND "${output}" "template found: ${prefix}/bin/Template.000\n" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
    fail("The template beside the program was not the one found (${result}):\n${output}")
endif()
file(REMOVE ${prefix}/bin/Template.000)

file(REMOVE_RECURSE ${data}/help)
run_installed(result output)
if(result EQUAL 0)
    fail("The installed program without its help pages ended as if all was well:\n${output}")
endif()
string(FIND "${output}" "help missing: " at)
if(at EQUAL -1)
    fail("The installed program did not name the missing help pages:\n${output}")
endif()
message(STATUS "The installed program found its resources in ${data}")
