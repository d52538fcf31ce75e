/*
 * Joins a program and its arguments into one command line for the platform's shell, quoting each
 * word so that blanks and special characters in it survive, and waits for it to end.
 */
#include "tests/support/run_program.h"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace test_support {
namespace {

#ifdef _WIN32
// cmd.exe: double quotes, and the whole line quoted once more, as cmd strips the outer pair.
std::string Quoted(const std::string& word) { return "\"" + word + "\""; }
const char* const kNowhere = "NUL";
#else
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
const char* const kNowhere = "/dev/null";
#endif

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& errors) {
  // Left unquoted, so that the shell splits an emulator and its options into separate words.
  std::string command = TEST_EMULATOR;
  if (!command.empty()) command += ' ';
  command += Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " 2>" + (errors.empty() ? std::string(kNowhere) : Quoted(errors.string()));
#ifdef _WIN32
  return std::system(("\"" + command + "\"").c_str());
#else
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

}  // namespace test_support
