/*
 * Reads what an edition stamp's text says: its first item, its leading number, and whether that
 * item is a usable stamp.
 */
#include "airport_db/date_stamps.h"

#include <string>
#include <vector>

#include "airport_db/decoders.h"
#include "app/airport_file.h"

namespace tarvex {

std::string StampFirstValue(std::string_view text) {
  const std::vector<std::string> items = ParseSequentialItems(text, 1);
  return items.empty() ? std::string() : items.front();
}

double StampNumber(std::string_view text) { return FieldValue(text); }

bool StampParses(std::string_view text) {
  const std::string first = StampFirstValue(text);
  // Digits alone: "2015-04" is refused here, though FieldValue would read 2015 from it.
  if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return false;
  return StampNumber(first) > 0;
}

}  // namespace tarvex
