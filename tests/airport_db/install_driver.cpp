// A program that installs an edition of the airport database, or finishes one cut short, for
// the install test that stops it for real (with strace) at each of its renames and removals:
//   airport_db_install_driver install FOLDER   replaces the three files of FOLDER
//   airport_db_install_driver start FOLDER     what the program does first at a start
// The new edition is made of the texts "new airports", "new runways" and "20150401".
#include <cstdio>
#include <string>

#include "airport_db/data_files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  const std::string folder = argv[2];
  std::string error;
  if (mode == "install") {
    const bool ok = tarvex::ReplaceFilesTogether({{folder + "/Rzqkp1.hlp", "new airports\r\n"},
                                                  {folder + "/Rzqkp2.hlp", "new runways\r\n"},
                                                  {folder + "/DBdatumc.txt", "20150401\r\n"}},
                                                 nullptr, &error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    return ok ? 0 : 1;
  }
  if (mode == "start") {
    const bool ok = tarvex::FinishInterruptedInstall(folder, &error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    return ok ? 0 : 1;
  }
  return 2;
}
