// sixteen-help-to-man PROGRAM NAME SUMMARY SOURCE OUTPUT: runs PROGRAM
// --help and writes its manual page to OUTPUT. The build runs it on the
// programs it installs.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/help_to_man.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: sixteen-help-to-man PROGRAM NAME SUMMARY SOURCE OUTPUT\n";
    return 2;
  }
  const std::string program = argv[1];
  // The path is the build's own, quoted for the shell all the same.
  std::string command = "'";
  for (char c : program) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
  command += "' --help";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    std::cerr << "sixteen-help-to-man: " << program << ": cannot be run\n";
    return 1;
  }
  std::string help;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, got);
  if (pclose(pipe) != 0 || help.empty()) {
    std::cerr << "sixteen-help-to-man: " << program << " --help failed\n";
    return 1;
  }
  std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
  out << sixteen::ManPage(help, sixteen::ManPageNames{argv[2], argv[3], argv[4]});
  out.close();
  if (out.fail()) {
    std::cerr << "sixteen-help-to-man: " << argv[5] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
