# A script piped into `game --script -` is a script like a file: it ends at its first error with
# that error's code, where lines typed at a terminal would go on. Run as a CMake script with
# -DGAME=<the runner> -DWORK=<a scratch folder>.
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/piped.txt" "expect scene MainMenu\nno such line\n")
execute_process(COMMAND "${GAME}" --quiet --script - INPUT_FILE "${WORK}/piped.txt"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "a piped script with a failed expect ended with ${code}, not 1\n${out}\n${err}")
endif()
if(err MATCHES "unknown line")
    message(FATAL_ERROR "the piped script went on past its failed expect:\n${err}")
endif()
file(WRITE "${WORK}/piped.txt" "wait 0.1\nexpect scene Splash\n")
execute_process(COMMAND "${GAME}" --quiet --script - INPUT_FILE "${WORK}/piped.txt"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "a piped script that holds ended with ${code}\n${out}\n${err}")
endif()
