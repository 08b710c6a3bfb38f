// A program that installs an edition of the airport database, or finishes one cut short, for
// the install test that stops it for real (with strace) at each of its renames and removals:
//   airport_db_install_driver install FOLDER   replaces the three files of FOLDER; prints
//                                              "installed", "kept" or "unfinished" (exit 0,
//                                              1 or 3) and the message on the next line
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
    const tarvex::InstallOutcome outcome =
        tarvex::ReplaceFilesTogether({{folder + "/Rzqkp1.hlp", "new airports\r\n"},
                                      {folder + "/Rzqkp2.hlp", "new runways\r\n"},
                                      {folder + "/DBdatumc.txt", "20150401\r\n"}},
                                     nullptr, &error);
    // The outcome and the pilot's message on standard output.
    switch (outcome) {
      case tarvex::InstallOutcome::Installed:
        std::printf("installed\n%s\n", error.c_str());
        return 0;
      case tarvex::InstallOutcome::Kept:
        std::printf("kept\n%s\n", error.c_str());
        return 1;
      case tarvex::InstallOutcome::Unfinished:
        std::printf("unfinished\n%s\n", error.c_str());
        return 3;
    }
    return 2;
  }
  if (mode == "start") {
    const bool ok = tarvex::FinishInterruptedInstall(folder, &error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    return ok ? 0 : 1;
  }
  return 2;
}
