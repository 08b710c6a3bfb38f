#include "airport_db/airport_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "airport_db/data_files.h"
#include "app/settings_file.h"

namespace tarvex {

AirportDbState adb;

void ResetAirportDbState() { adb = AirportDbState{}; }

bool EncodeChar(int code, int offset, unsigned char* stored) {
  const int value = code + offset;
  if (value < 0 || value > 255 || value == '\r' || value == '\n') return false;
  *stored = static_cast<unsigned char>(value);
  return true;
}

bool EncodeText(std::string_view plain, int offset, std::string* coded) {
  std::string out;
  out.reserve(plain.size());
  for (char c : plain) {
    unsigned char stored = 0;
    if (!EncodeChar(static_cast<unsigned char>(c), offset, &stored)) return false;
    out += static_cast<char>(stored);
  }
  *coded = std::move(out);
  return true;
}

std::vector<std::string_view> SplitDataLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

void FieldDecoder::DecodeLine(std::string_view line, std::string* slots, int slotCount,
                              bool dropApostrophe) {
  int slot = 1;
  for (char stored : line) {
    const int code = DecodeChar(static_cast<unsigned char>(stored), offset_);
    if (code == ',') {
      slots[slot] = Windows1252ToUtf8(accumulator_);
      accumulator_.clear();
      if (slot < slotCount) ++slot;
      continue;
    }
    // Control characters (and bytes below the offset) never reach a field.
    if (code < 32) continue;
    if (dropApostrophe && code == '\'') continue;
    accumulator_ += static_cast<char>(code);
  }
}

// ---- Search ------------------------------------------------------------------------------
//
// A search reads each data file once, front to back, through one buffer of a fixed size, and
// does not decode every field of every line: for each line it finds the line end and the
// commas it needs (the third field of an airport line, the first of a runway line) and
// compares that field as it stands. The field slots are decoded only where they are read: at
// a match, at the end of a pass, and before the buffer is refilled. They are then decoded
// exactly as the line-by-line decoder would have left them, from the last line that reaches
// every slot (which fills them all) or else from the slots decoded at the buffer's start.

namespace {

std::size_t g_readPiece = 256 * 1024;
constexpr std::size_t kSlack = 64;  // bytes beyond the buffer's end a vector load may touch

// The slots of one file's records during a pass, Windows-1252 as decoded; a slot not yet
// written in this search keeps the text it had before (in adb).
template <int N>
struct SlotState {
  std::array<std::string, N + 1> raw;
  std::array<bool, N + 1> written{};
  std::string accumulator;  // the field accumulator (the whole search's)
};

// One data file read piece by piece: complete lines from the buffer, refilled when used up.
class PieceReader {
 public:
  ~PieceReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Open(const std::string& path, std::string* error) {
    errno = 0;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Fail(path, error);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail(path, error);
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return Fail(path, error);
    }
    path_ = path;
    Allocate(g_readPiece);
    return true;
  }
  // Keeps the bytes from `keep` on (the start of a line not yet complete) at the buffer's
  // start and reads more after them. False at the end of the file (nothing more read) or on
  // a read error (then `failed`).
  bool Refill(const char* keep) {
    const std::size_t kept = static_cast<std::size_t>(end_ - keep);
    if (kept == capacity_) {
      // A line longer than the buffer: the buffer grows to hold it.
      std::unique_ptr<char[]> bigger(new char[2 * capacity_ + kSlack]());
      std::memcpy(bigger.get(), keep, kept);
      buffer_ = std::move(bigger);
      capacity_ *= 2;
    } else if (kept > 0 && keep != buffer_.get()) {
      std::memmove(buffer_.get(), keep, kept);
    }
    end_ = buffer_.get() + kept;
    std::size_t added = 0;
    while (end_ < buffer_.get() + capacity_) {
      const ssize_t n =
          ::read(fd_, end_, static_cast<std::size_t>(buffer_.get() + capacity_ - end_));
      if (n < 0) {
        if (errno == EINTR) continue;
        failed_ = errno;
        return false;
      }
      if (n == 0) break;
      end_ += n;
      added += static_cast<std::size_t>(n);
    }
    return added > 0;
  }
  const char* begin() const { return buffer_.get(); }
  const char* end() const { return end_; }
  bool failed(std::string* error) const {
    if (failed_ == 0) return false;
    if (error)
      *error = "The file \"" + path_ +
               "\" could not be read to its end: " + std::strerror(failed_) + ".";
    return true;
  }

 private:
  static bool Fail(const std::string& path, std::string* error) {
    const int err = errno;
    if (error)
      *error = "The file \"" + path + "\" cannot be read: " +
               (err ? std::strerror(err) : "it does not exist or is not accessible") + ".";
    return false;
  }
  void Allocate(std::size_t capacity) {
    buffer_.reset(new char[capacity + kSlack]());
    capacity_ = capacity;
    end_ = buffer_.get();
  }

  int fd_ = -1;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  char* end_ = nullptr;
  int failed_ = 0;
};

// What one look along a line finds: its end (the first CR or LF, or the limit), the number
// of stored commas before it, and where the first three stand.
struct LineScan {
  const char* end;
  int commas = 0;
  const char* comma[3] = {nullptr, nullptr, nullptr};
};

#if defined(__SSE2__)
// The number of bits set in a 16-bit mask, by table (the processor's own count is not
// assumed to be there).
constexpr std::array<unsigned char, 256> kBitsSet = [] {
  std::array<unsigned char, 256> bits{};
  for (int i = 0; i < 256; ++i) bits[i] = static_cast<unsigned char>((i & 1) + bits[i / 2]);
  return bits;
}();
inline int BitsSet(unsigned mask) { return kBitsSet[mask & 0xFF] + kBitsSet[(mask >> 8) & 0xFF]; }
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TARVEX_SCAN_AVX2 1
// The same look, thirty-two bytes at a time, on processors that have the instructions.
__attribute__((target("avx2,popcnt"))) LineScan ScanLineAvx2(const char* p, const char* limit,
                                                             char comma) {
  LineScan s{limit};
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cm = _mm256_set1_epi8(comma);
  for (const char* q = p; q < limit; q += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    unsigned ends = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf))));
    unsigned commas = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, cm)));
    const std::ptrdiff_t left = limit - q;
    if (left < 32) {
      const unsigned keep = (1u << left) - 1;
      ends &= keep;
      commas &= keep;
    }
    if (ends != 0) {
      const int at = __builtin_ctz(ends);
      commas &= (1u << at) - 1;
      s.end = q + at;
    }
    while (commas != 0 && s.commas < 3) {
      s.comma[s.commas++] = q + __builtin_ctz(commas);
      commas &= commas - 1;
    }
    s.commas += __builtin_popcount(commas);
    if (ends != 0) return s;
  }
  return s;
}
#endif

LineScan ScanLineSse2(const char* p, const char* limit, char comma) {
  LineScan s{limit};
#if defined(__SSE2__)
  // Sixteen bytes at a time; the buffer has slack after its end for the last load.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cm = _mm_set1_epi8(comma);
  for (const char* q = p; q < limit; q += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cm)));
    const std::ptrdiff_t left = limit - q;
    if (left < 16) {
      const unsigned keep = (1u << left) - 1;
      ends &= keep;
      commas &= keep;
    }
    if (ends != 0) {
      const int at = __builtin_ctz(ends);
      commas &= (1u << at) - 1;
      s.end = q + at;
    }
    while (commas != 0 && s.commas < 3) {
      s.comma[s.commas++] = q + __builtin_ctz(commas);
      commas &= commas - 1;
    }
    if (commas != 0) s.commas += BitsSet(commas);
    if (ends != 0) return s;
  }
  return s;
#else
  for (const char* q = p; q < limit; ++q) {
    if (*q == '\r' || *q == '\n') {
      s.end = q;
      return s;
    }
    if (*q == comma) {
      if (s.commas < 3) s.comma[s.commas] = q;
      ++s.commas;
    }
  }
  return s;
#endif
}

using ScanLineFunction = LineScan (*)(const char*, const char*, char);

ScanLineFunction ChooseScanLine() {
#if defined(TARVEX_SCAN_AVX2)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return ScanLineAvx2;
#endif
  return ScanLineSse2;
}

const ScanLineFunction ScanLine = ChooseScanLine();

// One pass over a data file: the exact slot state at the buffer's start, the last line in
// the buffer that reaches every slot, and the accumulator at the current line's start.
template <int N>
class Pass {
 public:
  Pass(int offset, bool dropApostrophe, std::string accumulator)
      : offset_(offset), dropApostrophe_(dropApostrophe) {
    base_.accumulator = std::move(accumulator);
    accumulator_ = base_.accumulator;
    comma_ = static_cast<char>(static_cast<unsigned char>(',' + offset));
  }

  int Decode(unsigned char stored) const { return static_cast<int>(stored) - offset_; }
  char comma() const { return comma_; }
  const std::string& accumulator() const { return accumulator_; }

  // The decoded characters a field keeps (Windows-1252).
  void Keep(const char* b, const char* e, std::string* out) const {
    for (; b < e; ++b) {
      const int c = Decode(static_cast<unsigned char>(*b));
      if (c < 32 || c == ',' || (dropApostrophe_ && c == '\'')) continue;
      out->push_back(static_cast<char>(c));
    }
  }

  // True when the field stored in [b, e), decoded, equals `target` (UTF-8). The field has no
  // stored comma. Plain ASCII is compared as it stands; anything else is decoded first.
  bool FieldEquals(const char* b, const char* e, const std::string& target) const {
    const std::size_t n = static_cast<std::size_t>(e - b);
    for (std::size_t i = 0; i < n; ++i) {
      const int c = Decode(static_cast<unsigned char>(b[i]));
      if (c < 32 || c > 127 || (dropApostrophe_ && c == '\'')) {
        std::string kept;
        Keep(b, e, &kept);
        return Windows1252ToUtf8(kept) == target;
      }
      if (i >= target.size() || static_cast<unsigned char>(target[i]) != c) return false;
    }
    return n == target.size();
  }

  // Slot 1 of the line [b, firstComma): the accumulator and the field's own characters.
  bool FirstFieldEquals(const char* b, const char* firstComma, const std::string& target) {
    if (accumulator_.empty()) return FieldEquals(b, firstComma, target);
    scratchText_ = accumulator_;
    Keep(b, firstComma, &scratchText_);
    return Windows1252ToUtf8(scratchText_) == target;
  }

  // Takes note of a complete line [b, scan.end) after its fields were compared.
  void Line(const char* b, const LineScan& scan) {
    if (scan.commas >= N) {
      fullLine_ = b;
      fullLineAccumulator_ = accumulator_;
    }
    if (scan.commas == 0) {
      Keep(b, scan.end, &accumulator_);
    } else if (scan.end[-1] != comma_) {
      const void* last = ::memrchr(b, comma_, static_cast<std::size_t>(scan.end - b));
      accumulator_.clear();
      Keep(static_cast<const char*>(last) + 1, scan.end, &accumulator_);
    } else {
      accumulator_.clear();
    }
  }

  // The exact slots after every line before `to`, the buffer's lines from `start` on.
  void StateThrough(const char* start, const char* to, SlotState<N>* out) const {
    if (fullLine_) {
      out->accumulator = fullLineAccumulator_;
      DecodeRange(fullLine_, to, out);  // the full line writes every slot
    } else {
      *out = base_;
      DecodeRange(start, to, out);
    }
  }

  // Before the buffer is refilled: the slots at `to` become the new starting state.
  void Rebase(const char* start, const char* to) {
    if (fullLine_) {
      base_.accumulator = fullLineAccumulator_;
      DecodeRange(fullLine_, to, &base_);
    } else {
      DecodeRange(start, to, &base_);
    }
    fullLine_ = nullptr;
  }

  const SlotState<N>& base() const { return base_; }

 private:
  // The line-by-line decoder over the lines in [b, e), each starting at slot 1.
  void DecodeRange(const char* b, const char* e, SlotState<N>* s) const {
    int slot = 1;
    for (; b < e; ++b) {
      if (*b == '\r' || *b == '\n') {
        slot = 1;
        continue;
      }
      const int c = Decode(static_cast<unsigned char>(*b));
      if (c == ',') {
        s->raw[slot] = s->accumulator;
        s->written[slot] = true;
        s->accumulator.clear();
        if (slot < N) ++slot;
        continue;
      }
      if (c < 32 || (dropApostrophe_ && c == '\'')) continue;
      s->accumulator.push_back(static_cast<char>(c));
    }
  }

  int offset_;
  bool dropApostrophe_;
  char comma_;
  SlotState<N> base_;
  std::string accumulator_;
  const char* fullLine_ = nullptr;
  std::string fullLineAccumulator_;
  std::string scratchText_;
};

// Reads every line of the file through `reader`, calling `onLine(start, scan)` for each
// complete line until it returns false; `pass` is rebased before every refill. Returns the
// line end at which it stopped (or nullptr when it read to the end of the file).
template <int N, typename OnLine>
const char* EachLine(PieceReader& reader, Pass<N>& pass, OnLine onLine, const char** start) {
  const char* p = reader.begin();
  *start = p;
  bool more = reader.Refill(p);
  p = reader.begin();
  *start = p;
  for (;;) {
    const char* limit = reader.end();
    while (p < limit) {
      const LineScan scan = ScanLine(p, limit, pass.comma());
      if (scan.end == limit && more) break;  // not complete yet: read on first
      if (!onLine(p, scan)) return scan.end;
      p = scan.end;
      if (p < limit) {
        // One line end: CR LF, a lone CR or a lone LF.
        if (*p == '\r' && p + 1 < limit && p[1] == '\n') ++p;
        ++p;
      }
    }
    if (!more) return nullptr;
    pass.Rebase(*start, p);
    more = reader.Refill(p);
    p = reader.begin();
    *start = p;
  }
}

template <int N>
void StoreSlots(const SlotState<N>& s, std::string* slots) {
  for (int f = 1; f <= N; ++f)
    if (s.written[f]) slots[f] = Windows1252ToUtf8(s.raw[f]);
}

}  // namespace

void SetSearchReadPiece(std::size_t bytes) { g_readPiece = bytes > 0 ? bytes : 1; }

bool SearchAirport(const std::string& folder, const std::string& searchText, std::string* error) {
  const int offset = adb.DataCodeOffset;
  bool ok = true;
  std::string problem;

  // Airport pass: stops at the line after which field 3 equals the search text.
  adb.AirportNotFound = kFalse;
  adb.NoRunwayFound = kFalse;
  bool found = false;
  std::string accumulator;  // the field accumulator, carried into the runway pass
  {
    PieceReader reader;
    Pass<kAirportFieldCount> pass(offset, false, std::string());
    if (reader.Open(FindFileNoCase(folder, kAirportDataFileName), &problem)) {
      bool slot3Equal = adb.AirportRec[3] == searchText;
      const char* start = nullptr;
      const char* stop = EachLine(
          reader, pass,
          [&](const char* line, const LineScan& scan) {
            if (scan.commas >= 3)
              slot3Equal = pass.FieldEquals(scan.comma[1] + 1, scan.comma[2], searchText);
            pass.Line(line, scan);
            return !slot3Equal;
          },
          &start);
      if (reader.failed(&problem)) {
        ok = false;
      } else {
        SlotState<kAirportFieldCount> state;
        if (stop) {
          found = true;
          pass.StateThrough(start, stop, &state);
        } else {
          pass.Rebase(start, reader.end());
          state = pass.base();
        }
        StoreSlots(state, adb.AirportRec.data());
        accumulator = pass.accumulator();
      }
    } else {
      ok = false;
    }
  }
  if (!found) {
    adb.AirportNotFound = kTrue;
    for (std::string& f : adb.AirportRec) f.clear();
  }
  if (adb.AirportRec[18] == "Y") {
    adb.AirportRec[18] = "Yes";
  } else if (adb.AirportRec[18] == "N") {
    adb.AirportRec[18] = "No";
  }

  // Runway pass: always reads the whole file. A failed airport search has the key "", which
  // a runway line with an empty site key would match; such runways belong to no airport.
  const std::string key = adb.AirportRec[2];
  int count = 0;
  adb.RunwaysLeftOut = 0;
  if (ok) {
    PieceReader reader;
    Pass<kRunwayFieldCount> pass(offset, true, std::move(accumulator));
    if (reader.Open(FindFileNoCase(folder, kRunwayDataFileName), &problem)) {
      bool slot1Equal = found && adb.RwyRecBuf[1] == key;
      SlotState<kRunwayFieldCount> state;
      const char* start = nullptr;
      EachLine(
          reader, pass,
          [&](const char* line, const LineScan& scan) {
            if (scan.end == line) return true;  // an empty line adds no runway
            if (scan.commas >= 1)
              slot1Equal = found && pass.FirstFieldEquals(line, scan.comma[0], key);
            pass.Line(line, scan);
            if (slot1Equal) {
              if (count < kMaxRunways) {
                ++count;
                pass.StateThrough(start, scan.end, &state);
                adb.RwyRec[count] = adb.RwyRecBuf;
                StoreSlots(state, adb.RwyRec[count].data());
              } else {
                ++adb.RunwaysLeftOut;
              }
            }
            return true;
          },
          &start);
      if (reader.failed(&problem)) {
        ok = false;
        count = 0;
        adb.RunwaysLeftOut = 0;
      } else {
        pass.Rebase(start, reader.end());
        StoreSlots(pass.base(), adb.RwyRecBuf.data());
      }
    } else {
      ok = false;
    }
  }
  adb.NoRunwayFound = count == 0 ? kTrue : kFalse;
  adb.RwyCount = static_cast<Int16>(count);
  if (!ok && error) *error = problem;
  return ok;
}

}  // namespace tarvex
