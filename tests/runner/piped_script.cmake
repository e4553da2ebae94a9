# A script piped into `game --script -` is a script like a file: it ends at its first error with
# that error's code, where lines typed at a terminal would go on. Run as a CMake script with
# -DGAME=<the runner> -DWORK=<a scratch folder>.
file(MAKE_DIRECTORY "${WORK}")

# Pipes `lines` into the runner; fails unless it ends with `want`, and unless its error stream
# leaves out `unwanted` (when given).
function(play_piped lines want unwanted)
    file(WRITE "${WORK}/piped.txt" "${lines}")
    execute_process(COMMAND "${GAME}" --quiet --script - INPUT_FILE "${WORK}/piped.txt"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL want)
        message(FATAL_ERROR "piped:\n${lines}ended with ${code}, not ${want}\n${out}\n${err}")
    endif()
    if(unwanted AND err MATCHES "${unwanted}")
        message(FATAL_ERROR "piped:\n${lines}went on past its first error:\n${err}")
    endif()
endfunction()

# A failed expect ends it with 1; the mistyped line after it is never read.
play_piped("expect scene MainMenu\nno such line\n" 1 "unknown line")
play_piped("wait 0.1\nexpect scene Splash\n" 0 "")
