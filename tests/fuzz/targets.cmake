# The libFuzzer targets, each named for what it feeds its input to. Built by
# the fuzz preset (tests/fuzz/CMakeLists.txt) and run as tests by the test
# command (tests/other_builds/); one with a folder under seeds/ starts from it.
set(fuzz_targets parse_integer_fuzz parse_real_fuzz format_fixed_fuzz convert_area_fuzz jpeg_decode_fuzz)
