# Runs korvath-angle as a user does and checks its standard output, standard error and exit
# status exactly. cmake -DPROGRAM=... -DEMULATOR=a|b|c -DWINDOWS=0|1 -DDATA=... -DWORK=...
# -DGROUP=arguments|options|csv|files|output|pcf [-DPCF_DATA=...] -P run_cli_tests.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
if(WINDOWS)
  # Wine turns the command line into UTF-16 from the encoding of the Unix locale.
  set(emulator "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 ${emulator})
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

# The path under which the program sees a file of this machine: drive Z: under Wine.
function(program_path path out)
  if(WINDOWS)
    string(REPLACE "/" "\\" path "${path}")
    set(path "Z:${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# run_program(CASE name [INPUT file] [OUTPUT file] ARGS ...): runs the program with standard
# input from INPUT (empty without it) and standard output to OUTPUT (a file of the work folder
# without it); leaves out_file, err_file and status in the caller's scope.
function(run_program)
  cmake_parse_arguments(run "" "CASE;INPUT;OUTPUT" "ARGS" ${ARGN})
  set(input "${run_INPUT}")
  if(NOT input)
    set(input "${WORK}/empty-input")
    file(WRITE "${input}" "")
  endif()
  set(out "${WORK}/${run_CASE}.out")
  if(run_OUTPUT)
    set(out "${run_OUTPUT}")
  endif()
  set(err "${WORK}/${run_CASE}.err")
  execute_process(COMMAND ${emulator} "${PROGRAM}" ${run_ARGS}
                  INPUT_FILE "${input}" OUTPUT_FILE "${out}" ERROR_FILE "${err}"
                  RESULT_VARIABLE result)
  set(out_file "${out}" PARENT_SCOPE)
  set(err_file "${err}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

# Without a display, the emulator runs Wine under xvfb-run, whose X server leaves this notice
# on standard error when it shuts down; it is no output of the program.
function(drop_display_notice file)
  if(NOT WINDOWS)
    return()
  endif()
  file(READ "${file}" text)
  set(notice "X connection to :[0-9]+ broken \\(explicit kill or server shutdown\\)\\.\n")
  string(REGEX REPLACE "${notice}" "" text "${text}")
  # Its other form, when the server goes first under load.
  set(notice "XIO: +fatal IO error [0-9]+ \\([^)]*\\) on X server \"[^\"]*\"\n[ \t]*after [0-9]+ requests \\([0-9]+ known processed\\) with [0-9]+ events remaining\\.\n")
  string(REGEX REPLACE "${notice}" "" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

function(fail case what actual expected)
  message(SEND_ERROR "${case}: ${what}\n  actual:   [${actual}]\n  expected: [${expected}]")
endfunction()

function(expect_status case expected)
  if(NOT status STREQUAL expected)
    fail("${case}" "exit status" "${status}" "${expected}")
  endif()
endfunction()

# Compares a captured stream with a text, byte for byte.
function(expect_text case what file expected)
  drop_display_notice("${file}")
  file(READ "${file}" actual HEX)
  string(HEX "${expected}" wanted)
  if(NOT actual STREQUAL wanted)
    file(READ "${file}" shown)
    fail("${case}" "${what}" "${shown}" "${expected}")
  endif()
endfunction()

function(expect_same_file case what file expected_file)
  file(READ "${file}" actual HEX)
  file(READ "${expected_file}" wanted HEX)
  if(NOT actual STREQUAL wanted)
    fail("${case}" "${what} differs from ${expected_file}" "${actual}" "${wanted}")
  endif()
endfunction()

function(expect_text_matches case what file pattern)
  drop_display_notice("${file}")
  file(READ "${file}" actual)
  if(NOT actual MATCHES "${pattern}")
    fail("${case}" "${what}" "${actual}" "text matching ${pattern}")
  endif()
endfunction()

function(expect_text_contains case what file needle)
  file(READ "${file}" actual)
  string(FIND "${actual}" "${needle}" at)
  if(at EQUAL -1)
    fail("${case}" "${what} lacks [${needle}]" "${actual}" "...${needle}...")
  endif()
endfunction()

set(refusal "벡터1/벡터2의 값이 입력되지 않았습니다.\n")
set(usage_line "Usage: korvath-angle X1 Y1 Z1 X2 Y2 Z2\n")

if(GROUP STREQUAL arguments)
  # Columns: case, six coordinates, result text. The dialog's worked examples.
  set(angle_cases
    "example-1|200|0|0|200|0|-300| 56.31 Degree"
    "example-2|200|0|-300|200|500|-300| 54.20 Degree"
    "example-3|0|0|-100|200|500|-300| 60.88 Degree"
    "texts-read-like-the-dialog| 1.5e2|0x10|12abc|-1,5|+.5|1.2.3|123.33 Degree"
    "korean-text-is-zero|1|0|0|벡터|1|0| 90.00 Degree")
  foreach(row IN LISTS angle_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    list(POP_BACK row expected)
    run_program(CASE ${case} ARGS ${row})
    expect_status(${case} 0)
    expect_text(${case} "stdout" "${out_file}" "${expected}\n")
    expect_text(${case} "stderr" "${err_file}" "")
  endforeach()

  # Columns: case, six coordinates; each is refused. (Empty arguments do not survive CMake's
  # lists; blank ones read as 0 all the same.)
  set(refused_cases
    "vector-1-short|0.999|0|0|1|0|0"
    "vector-2-zero|200|0|0|0|0|0"
    "all-blank| | |	| | | ")
  foreach(row IN LISTS refused_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    run_program(CASE ${case} ARGS ${row})
    expect_status(${case} 1)
    expect_text(${case} "stdout" "${out_file}" "")
    expect_text(${case} "stderr" "${err_file}" "${refusal}")
  endforeach()

  # Columns: case, arguments; each is a usage error.
  set(usage_cases
    "no-arguments|"
    "five-coordinates|1|2|3|4|5"
    "seven-coordinates|1|2|3|4|5|6|7"
    "unknown-option|--angle"
    "csv-two-files|--csv|a.csv|b.csv")
  foreach(row IN LISTS usage_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    run_program(CASE ${case} ARGS ${row})
    expect_status(${case} 2)
    expect_text(${case} "stdout" "${out_file}" "")
    expect_text_contains(${case} "stderr" "${err_file}" "${usage_line}")
  endforeach()

elseif(GROUP STREQUAL options)
  run_program(CASE version ARGS --version)
  expect_status(version 0)
  expect_text(version "stdout" "${out_file}" "1.0.0.1\n")

  run_program(CASE help ARGS --help)
  expect_status(help 0)
  expect_text(help "stderr" "${err_file}" "")
  expect_text_contains(help "stdout" "${out_file}" "${usage_line}")
  expect_text_contains(help "stdout" "${out_file}"
                       "korvath-angle 0 0 -100 200 500 -300\n   60.88 Degree\n")

elseif(GROUP STREQUAL csv)
  program_path("${DATA}/lines.csv" lines)
  # Columns: case, arguments; the same fixture from a file, from "-" and from standard input.
  set(fixture_cases
    "file|--csv|${lines}"
    "dash|--csv|-"
    "stdin|--csv")
  foreach(row IN LISTS fixture_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    run_program(CASE ${case} INPUT "${DATA}/lines.csv" ARGS ${row})
    expect_status(${case} 1)
    expect_same_file(${case} "stdout" "${out_file}" "${DATA}/lines.expected.csv")
    expect_text(${case} "stderr" "${err_file}" "")
  endforeach()

  run_program(CASE all-good INPUT "${DATA}/good.csv" ARGS --csv)
  expect_status(all-good 0)
  expect_same_file(all-good "stdout" "${out_file}" "${DATA}/good.expected.csv")

  # Quoted fields, CR LF line ends; read as the dialog reads a field, then strictly.
  # Columns: case, arguments, expected output.
  set(quoted_cases
    "quoted|--csv|quoted.expected.csv"
    "quoted-strict|--csv|--strict|quoted.strict.expected.csv")
  foreach(row IN LISTS quoted_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    list(POP_BACK row expected)
    run_program(CASE ${case} INPUT "${DATA}/quoted.csv" ARGS ${row})
    expect_status(${case} 1)
    expect_same_file(${case} "stdout" "${out_file}" "${DATA}/${expected}")
    expect_text(${case} "stderr" "${err_file}" "")
  endforeach()

  run_program(CASE empty-input ARGS --csv)
  expect_status(empty-input 0)
  expect_text(empty-input "stdout" "${out_file}" "")

  # A line of two mebibytes neither stops the run nor is calculated; the next line is.
  string(REPEAT "0123456789abcdef" 131072 filler)
  file(WRITE "${WORK}/long.csv" "1;0;0;0;1;0;${filler}\n1;0;0;0;1;0\n")
  run_program(CASE long-line INPUT "${WORK}/long.csv" ARGS --csv)
  expect_status(long-line 1)
  file(WRITE "${WORK}/long.expected.csv"
       "1;0;0;0;1;0;${filler};;line too long\n1;0;0;0;1;0;90.00;\n")
  expect_same_file(long-line "stdout" "${out_file}" "${WORK}/long.expected.csv")

elseif(GROUP STREQUAL files)
  program_path("${WORK}/missing.csv" missing)
  run_program(CASE missing-file ARGS --csv "${missing}")
  expect_status(missing-file 2)
  expect_text(missing-file "stdout" "${out_file}" "")
  expect_text(missing-file "stderr" "${err_file}" "korvath-angle: cannot read ${missing}\n")

  # A file name outside ASCII, with a space, reaches the system unchanged.
  file(COPY_FILE "${DATA}/good.csv" "${WORK}/엘보 각도.csv")
  program_path("${WORK}/엘보 각도.csv" korean)
  run_program(CASE korean-name ARGS --csv "${korean}")
  expect_status(korean-name 0)
  expect_same_file(korean-name "stdout" "${out_file}" "${DATA}/good.expected.csv")
  expect_text(korean-name "stderr" "${err_file}" "")

  program_path("${DATA}" directory)
  run_program(CASE directory ARGS --csv "${directory}")
  expect_status(directory 2)
  expect_text(directory "stderr" "${err_file}" "korvath-angle: cannot read ${directory}\n")

elseif(GROUP STREQUAL output)
  # Output to a full device: every mode says so and fails, however much it writes.
  string(REPEAT "1;0;0;-1;1;0\n" 20000 many_lines)
  file(WRITE "${WORK}/many.csv" "${many_lines}")
  program_path("${DATA}/good.csv" good)
  set(write_failure "^korvath-angle: cannot write output: [^\n]+\n$")
  # Columns: case, standard input, arguments.
  set(full_cases
    "angle|${WORK}/empty-input|0|0|-100|200|500|-300"
    "help|${WORK}/empty-input|--help"
    "version|${WORK}/empty-input|--version"
    "csv-file|${WORK}/empty-input|--csv|${good}"
    "csv-many-lines|${WORK}/many.csv|--csv")
  file(WRITE "${WORK}/empty-input" "")
  foreach(row IN LISTS full_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case input)
    run_program(CASE full-${case} INPUT "${input}" OUTPUT /dev/full ARGS ${row})
    expect_status(full-${case} 2)
    expect_text_matches(full-${case} "stderr" "${err_file}" "${write_failure}")
  endforeach()

  # A reader that closes the pipe before reading: the end of a Unix tool (SIGPIPE) natively,
  # the write failure under Windows.
  execute_process(COMMAND ${emulator} "${PROGRAM}" --csv
                  COMMAND "${CMAKE_COMMAND}" -E true
                  INPUT_FILE "${WORK}/many.csv" ERROR_FILE "${WORK}/closed-pipe.err"
                  RESULTS_VARIABLE results)
  list(GET results 0 status)
  if(WINDOWS)
    expect_status(closed-pipe 2)
    expect_text_matches(closed-pipe "stderr" "${WORK}/closed-pipe.err" "${write_failure}")
  elseif(NOT status MATCHES "SIGPIPE|Broken pipe|^2$")
    fail(closed-pipe "exit status" "${status}" "SIGPIPE, or 2")
  endif()

elseif(GROUP STREQUAL pcf)
  # korvath-angle --pcf on the PCF fixtures of tests/pcf/data: its columns, standard input,
  # the exit status for all rows good, some refused, a file that cannot be read.
  set(header "file,pipeline,line,component,skey,bore,angle,file-angle,agreement,radius,class,elbows,heel,centre,throat,take-out,reason\n")
  set(basic_row "LINE-1,8,ELBOW,ELBW,100 mm,90.00,90.00,agrees,152.4,LR,,,,,,\n")
  program_path("${PCF_DATA}/line_ends_crlf.pcf" crlf)
  program_path("${PCF_DATA}/refusals.pcf" refusals)
  program_path("${PCF_DATA}/units_inch.pcf" inch)
  program_path("${PCF_DATA}/units_mixed.pcf" mixed)
  program_path("${WORK}/missing.pcf" missing)
  program_path("${PCF_DATA}" directory)

  run_program(CASE good ARGS --pcf "${crlf}")
  expect_status(good 0)
  expect_text(good "stdout" "${out_file}" "${header}${crlf},${basic_row}")
  expect_text(good "stderr" "${err_file}" "")

  # Columns: case, arguments; standard input, named "-" in the file column.
  set(stdin_cases "stdin|--pcf" "dash|--pcf|-")
  foreach(row IN LISTS stdin_cases)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row case)
    run_program(CASE ${case} INPUT "${PCF_DATA}/line_ends_crlf.pcf" ARGS ${row})
    expect_status(${case} 0)
    expect_text(${case} "stdout" "${out_file}" "${header}-,${basic_row}")
  endforeach()

  run_program(CASE refused ARGS --pcf "${crlf}" "${refusals}")
  expect_status(refused 1)
  expect_text_contains(refused "stdout" "${out_file}" "${crlf},${basic_row}")
  expect_text_contains(refused "stdout" "${out_file}" "${refusals},R-1,2,ELBOW,,100 mm,,,,,,,,,,,no CENTRE-POINT\n")
  expect_text(refused "stderr" "${err_file}" "")

  # A file that cannot be read is named; the files after it are still read.
  foreach(case missing directory)
    run_program(CASE unreadable-${case} ARGS --pcf "${${case}}" "${crlf}")
    expect_status(unreadable-${case} 2)
    expect_text(unreadable-${case} "stdout" "${out_file}" "${header}${crlf},${basic_row}")
    expect_text(unreadable-${case} "stderr" "${err_file}" "korvath-angle: cannot read ${${case}}\n")
  endforeach()

  run_program(CASE summary ARGS --pcf --summary "${refusals}" "${inch}")
  expect_status(summary 1)
  expect_text(summary "stdout" "${out_file}"
              "file,elbows,trimmed,refused\n${refusals},10,0,9\n${inch},2,1,0\n")

  run_program(CASE pipe-od-en ARGS --pcf --pipe-od=en "${mixed}")
  expect_status(pipe-od-en 0)
  expect_text_contains(pipe-od-en "stdout" "${out_file}"
                       "${mixed},MIX-2,10,ELBOW,,100 mm,60.00,,,152.4,EN 3D,90,219.4,159.6,99.7,88.0,\n")

  run_program(CASE pipe-od-unknown ARGS --pcf --pipe-od din "${mixed}")
  expect_status(pipe-od-unknown 2)
  expect_text(pipe-od-unknown "stdout" "${out_file}" "")
  expect_text_contains(pipe-od-unknown "stderr" "${err_file}" "${usage_line}")

  run_program(CASE pcf-full OUTPUT /dev/full ARGS --pcf "${crlf}")
  expect_status(pcf-full 2)
  expect_text_matches(pcf-full "stderr" "${err_file}" "^korvath-angle: cannot write output: [^\n]+\n$")

else()
  message(FATAL_ERROR "unknown GROUP '${GROUP}'")
endif()
