cmake_minimum_required(VERSION 3.25)
# The compiler destroys temporaries built inside a co_await expression twice (lambdas with
# owning captures, by-value arguments): such awaits must name their parts first. Fails, naming
# each line, when a co_await builds a lambda or starts a routine inside the await.
# Run as: cmake -DROOT=<source folder> -P co_await.cmake
file(GLOB_RECURSE files "${ROOT}/src/*pp" "${ROOT}/app/*pp" "${ROOT}/tests/*pp" "${ROOT}/bench/*pp")
set(found 0)
foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "co_await[^;]*(\\[|StartCoroutine\\()")
    foreach(line ${lines})
        file(RELATIVE_PATH where "${ROOT}" "${file}")
        message("${where}: ${line}")
        set(found 1)
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "a co_await above builds a lambda or starts a routine inside the await; name it first")
endif()
