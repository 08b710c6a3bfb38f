#include "airport_db/data_files.h"

#include <filesystem>
#include <system_error>

#include "airport_db/airport_records.h"

namespace tarvex {

namespace fs = std::filesystem;

std::string LowerCaseName(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return (dir / name).string();
  // The first match in byte order, not in the folder's own order, which may change as files
  // come and go.
  const std::string wanted = LowerCaseName(name);
  std::string found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (LowerCaseName(candidate) == wanted && (found.empty() || candidate < found))
      found = candidate;
  }
  return (dir / (found.empty() ? name : found)).string();
}

bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error) {
  const bool airports = kind == DataKind::Airports;
  const char* what = airports ? "airport" : "runway";
  const int needed = airports ? kAirportFieldCount : kRunwayFieldCount;
  auto fail = [&](int lineNo, const std::string& why) {
    if (error) {
      *error = std::string("The ") + what + " data ";
      *error += lineNo > 0 ? "line " + std::to_string(lineNo) + " " + why : why;
      *error += ".";
    }
    return false;
  };
  // Line by line in place, nothing copied: the fields are counted, and the key fields (1 to 3)
  // noted as empty or not.
  int records = 0;
  int lineNo = 0;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    ++lineNo;
    int fields = 0;
    std::size_t length = 0;  // of the field being read
    bool emptyField[4] = {true, true, true, true};
    for (; i < n && bytes[i] != '\r' && bytes[i] != '\n'; ++i) {
      const int code = DecodeChar(static_cast<unsigned char>(bytes[i]), offset);
      if (code < 32) return fail(lineNo, "holds a character that is not text");
      if (code == ',') {
        ++fields;
        if (fields <= 3) emptyField[fields] = length == 0;
        length = 0;
      } else {
        ++length;
      }
    }
    // One line end: CR LF, a lone CR or a lone LF.
    if (i < n && bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    if (i < n) ++i;
    if (fields == 0 && length == 0) continue;  // an empty line
    if (length != 0) return fail(lineNo, "does not end with a comma");
    if (fields < needed)
      return fail(lineNo, "has " + std::to_string(fields) + " fields of the " +
                              std::to_string(needed) + " it needs");
    if (airports && (emptyField[2] || emptyField[3]))
      return fail(lineNo, "has no site key or no identifier");
    if (!airports && emptyField[1]) return fail(lineNo, "has no site key");
    ++records;
  }
  if (records == 0) return fail(0, "holds no record");
  return true;
}

}  // namespace tarvex
