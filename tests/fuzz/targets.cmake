# The libFuzzer targets, one row each: NAME.cpp, named for what it feeds its
# input to; the LIBRARIES it feeds; the REFERENCE it compares with; the SEEDS folders it starts from, its
# DICTIONARY (paths from the source folder) and libFuzzer's OPTIONS for it.
# Built by the fuzz preset (tests/fuzz/CMakeLists.txt) and run as tests by the
# test command (tests/other_builds/), each of which says what fuzz_target()
# makes of a row.
fuzz_target(parse_integer_fuzz LIBRARIES calc::core)
fuzz_target(parse_real_fuzz LIBRARIES calc::core REFERENCE fuzz_number_reference)
fuzz_target(format_fixed_fuzz LIBRARIES calc::core REFERENCE fuzz_number_reference)
fuzz_target(convert_area_fuzz LIBRARIES calc::core REFERENCE fuzz_number_reference)
# The card's pictures, the decoder's corrupt cases and small files of each kind.
# A photo takes a second or more and a broken header microseconds: the fast
# inputs are mutated more often (about ten times the executions in a run).
fuzz_target(jpeg_decode_fuzz LIBRARIES card::jpeg_decoder
  SEEDS tests/fuzz/seeds/jpeg_decode_fuzz assets/card
  DICTIONARY tests/fuzz/seeds/jpeg_decode_fuzz.dict
  OPTIONS -entropic_scale_per_exec_time=1)
