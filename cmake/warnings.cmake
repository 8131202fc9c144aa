# korvath_warnings(target): the warning set every target of ours is built with.
function(korvath_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow)
endfunction()
