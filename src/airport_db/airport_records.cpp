#include "airport_db/airport_records.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/text_file.h"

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
  std::size_t position = 0;
  std::string_view line;
  while (NextDataLine(bytes, &position, &line)) lines.push_back(line);
  return lines;
}

bool NextDataLine(std::string_view bytes, std::size_t* position, std::string_view* line) {
  const std::size_t start = *position;
  const std::size_t size = bytes.size();
  if (start >= size) return false;
  // A plain scan for either line end: find_first_of looks each byte up in its set.
  const char* const data = bytes.data();
  std::size_t end = start;
  while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
  *line = bytes.substr(start, end - start);
  if (end < size) {
    if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    ++end;
  }
  *position = end;
  return true;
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
// A search reads each data file once, front to back, in pieces through one buffer, and does
// not decode every field of every line. For each piece it first marks, one bit a byte, where
// the line ends and the stored commas stand; then for each line it looks up the commas it
// needs (the third field of an airport line, the first of a runway line) and compares that
// field as it stands. The field slots are decoded only where they are read: at a match, at
// the end of a pass, and before the buffer is refilled. They are then decoded exactly as the
// line-by-line decoder would have left them, from the last line that reaches every slot
// (which fills them all) or else from the slots decoded at the piece's start.

namespace {

std::size_t g_readPiece = 256 * 1024;
constexpr std::size_t kSlack = 64;  // bytes beyond the buffer's end a 64-byte look may touch

// The slots of one file's records during a pass, Windows-1252 as decoded; a slot not yet
// written in this search keeps the text it had before (in adb).
template <int N>
struct SlotState {
  std::array<std::string, N + 1> raw;
  std::array<bool, N + 1> written{};
  std::string accumulator;  // the field accumulator (the whole search's)
};

// One data file read piece by piece into one buffer.
class PieceReader {
 public:
  ~PieceReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A regular file of at most `limit` bytes (OpenFileForReading); the reading stops, failed,
  // should it grow past that.
  bool Open(const std::string& path, std::size_t limit, std::string* error) {
    fd_ = OpenFileForReading(path, limit, &fileSize_, error);
    if (fd_ < 0) return false;
    path_ = path;
    limit_ = limit;
    buffer_.reset(new char[g_readPiece + kSlack]());
    capacity_ = g_readPiece;
    end_ = buffer_.get();
    return true;
  }
  // Keeps the bytes from `keep` on (the start of a line not yet complete) at the buffer's
  // start and reads more after them. False at the end of the file (nothing more read), or on
  // a read error or once more than the limit has been read (then `failed`).
  bool Refill(const char* keep) {
    const std::size_t kept = static_cast<std::size_t>(end_ - keep);
    if (kept == capacity_) {
      // A line longer than the buffer: the buffer grows to hold it, at most to the file's
      // size (so that a file of one long line takes less than twice its size).
      std::size_t grown = 2 * capacity_;
      if (fileSize_ + 1 > capacity_ && fileSize_ + 1 < grown) grown = fileSize_ + 1;
      std::unique_ptr<char[]> bigger(new char[grown + kSlack]());
      std::memcpy(bigger.get(), keep, kept);
      buffer_ = std::move(bigger);
      capacity_ = grown;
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
      read_ += static_cast<std::size_t>(n);
      if (read_ > limit_) {
        tooLarge_ = true;
        return false;
      }
    }
    return added > 0;
  }
  const char* begin() const { return buffer_.get(); }
  const char* end() const { return end_; }
  bool failed(std::string* error) const {
    if (tooLarge_) {
      if (error) *error = FileTooLargeMessage(path_, limit_);
      return true;
    }
    if (failed_ == 0) return false;
    if (error)
      *error = "The file \"" + path_ +
               "\" could not be read to its end: " + std::strerror(failed_) + ".";
    return true;
  }

 private:
  int fd_ = -1;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t fileSize_ = 0;
  char* end_ = nullptr;
  std::size_t limit_ = 0;
  std::size_t read_ = 0;  // bytes read from the file so far
  int failed_ = 0;
  bool tooLarge_ = false;
};

// ---- Marking line ends and commas, 64 bytes to a word -----------------------------------

using MarkFunction = void (*)(const char* bytes, std::size_t words, char comma, std::uint64_t* ends,
                              std::uint64_t* commas);

#if !defined(__SSE2__)
void MarkPlain(const char* bytes, std::size_t words, char comma, std::uint64_t* ends,
               std::uint64_t* commas) {
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t e = 0;
    std::uint64_t c = 0;
    for (int i = 0; i < 64; ++i) {
      const char b = bytes[64 * w + i];
      e |= static_cast<std::uint64_t>(b == '\r' || b == '\n') << i;
      c |= static_cast<std::uint64_t>(b == comma) << i;
    }
    ends[w] = e;
    commas[w] = c;
  }
}
#endif

#if defined(__SSE2__)
void MarkSse2(const char* bytes, std::size_t words, char comma, std::uint64_t* ends,
              std::uint64_t* commas) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cm = _mm_set1_epi8(comma);
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t e = 0;
    std::uint64_t c = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 64 * w + 16 * k));
      const auto ek = static_cast<std::uint64_t>(static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
      const auto ck = static_cast<std::uint64_t>(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cm))));
      e |= ek << (16 * k);
      c |= ck << (16 * k);
    }
    ends[w] = e;
    commas[w] = c;
  }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TARVEX_MARK_AVX2 1
// The same, thirty-two bytes at a time, on processors that have the instructions.
__attribute__((target("avx2"))) void MarkAvx2(const char* bytes, std::size_t words, char comma,
                                              std::uint64_t* ends, std::uint64_t* commas) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cm = _mm256_set1_epi8(comma);
  for (std::size_t w = 0; w < words; ++w) {
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 64 * w));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 64 * w + 32));
    const auto e0 = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(v0, cr), _mm256_cmpeq_epi8(v0, lf))));
    const auto e1 = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(v1, cr), _mm256_cmpeq_epi8(v1, lf))));
    const auto c0 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v0, cm)));
    const auto c1 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v1, cm)));
    ends[w] = e0 | (static_cast<std::uint64_t>(e1) << 32);
    commas[w] = c0 | (static_cast<std::uint64_t>(c1) << 32);
  }
}
#endif

MarkFunction ChooseMark() {
#if defined(TARVEX_MARK_AVX2)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return MarkAvx2;
#endif
#if defined(__SSE2__)
  return MarkSse2;
#else
  return MarkPlain;
#endif
}

MarkFunction g_mark = ChooseMark();

inline int BitsSet(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Where the line ends (CR or LF) and the stored commas stand in one piece of a file.
class PieceMarks {
 public:
  void Mark(const char* begin, const char* end, char comma) {
    size_ = static_cast<std::size_t>(end - begin);
    const std::size_t words = (size_ + 63) / 64;
    ends_.resize(words + 1);
    commas_.resize(words + 1);
    g_mark(begin, words, comma, ends_.data(), commas_.data());
    // Bytes beyond the piece (the buffer's slack) mark nothing.
    if (size_ % 64 != 0) {
      const std::uint64_t keep = (std::uint64_t{1} << (size_ % 64)) - 1;
      ends_[words - 1] &= keep;
      commas_[words - 1] &= keep;
    }
    ends_[words] = 0;
    commas_[words] = 0;
  }
  std::size_t size() const { return size_; }

  // The position of the first CR or LF at or after `from`; size() when there is none.
  std::size_t NextLineEnd(std::size_t from) const {
    if (from >= size_) return size_;
    std::size_t w = from / 64;
    std::uint64_t m = ends_[w] & (~std::uint64_t{0} << (from % 64));
    const std::size_t words = (size_ + 63) / 64;
    while (m == 0) {
      if (++w >= words) return size_;
      m = ends_[w];
    }
    return 64 * w + static_cast<std::size_t>(__builtin_ctzll(m));
  }

  // The positions of the first `want` stored commas in [from, to) into `at`; returns how many
  // there are, at most `want`.
  int FirstCommas(std::size_t from, std::size_t to, std::size_t* at, int want) const {
    int found = 0;
    for (std::size_t w = from / 64; 64 * w < to && found < want; ++w) {
      std::uint64_t m = commas_[w] & InWord(w, from, to);
      while (m != 0 && found < want) {
        at[found++] = 64 * w + static_cast<std::size_t>(__builtin_ctzll(m));
        m &= m - 1;
      }
    }
    return found;
  }

  // The last byte before `pos` that is no line end (the last of the line before), or npos.
  std::size_t LastNonEndBefore(std::size_t pos) const {
    while (pos > 0) {
      --pos;
      if (((ends_[pos / 64] >> (pos % 64)) & 1) == 0) return pos;
    }
    return std::string::npos;
  }

  // The start of the line that holds byte `x`.
  std::size_t LineStartOf(std::size_t x) const {
    std::size_t w = x / 64;
    std::uint64_t m = ends_[w] & ((std::uint64_t{1} << (x % 64)) - 1);
    while (m == 0) {
      if (w == 0) return 0;
      m = ends_[--w];
    }
    return 64 * w + 64 - static_cast<std::size_t>(__builtin_clzll(m));
  }

  // The number of stored commas in [from, to).
  int CommaCount(std::size_t from, std::size_t to) const {
    int count = 0;
    for (std::size_t w = from / 64; 64 * w < to; ++w)
      count += BitsSet(commas_[w] & InWord(w, from, to));
    return count;
  }

 private:
  // The bits of word w that lie in [from, to).
  static std::uint64_t InWord(std::size_t w, std::size_t from, std::size_t to) {
    std::uint64_t m = ~std::uint64_t{0};
    if (from > 64 * w) m &= ~std::uint64_t{0} << (from - 64 * w);
    if (to < 64 * w + 64) m &= (std::uint64_t{1} << (to - 64 * w)) - 1;
    return m;
  }

  std::size_t size_ = 0;
  std::vector<std::uint64_t> ends_;
  std::vector<std::uint64_t> commas_;
};

// One pass over a data file: the exact slots at the piece's start, the last line of the
// piece seen so far, and the accumulator at the current line's start.
template <int N>
class Pass {
 public:
  Pass(int offset, bool dropApostrophe, std::string accumulator)
      : offset_(offset), dropApostrophe_(dropApostrophe) {
    base_.accumulator = std::move(accumulator);
    accumulator_ = base_.accumulator;
    comma_ = static_cast<char>(static_cast<unsigned char>(',' + offset));
  }

  char comma() const { return comma_; }
  const std::string& accumulator() const { return accumulator_; }

  // The next piece of the file, [begin, end): its line ends and commas are marked.
  const PieceMarks& StartPiece(const char* begin, const char* end) {
    begin_ = begin;
    marks_.Mark(begin, end, comma_);
    hasLine_ = false;
    return marks_;
  }

  // The text the pass compares fields with. When every character of it is one a field keeps
  // as it stands (printable ASCII), it is also kept as stored, for comparing stored bytes.
  void SetTarget(const std::string& target) {
    target_ = target;
    coded_.clear();
    plain_ = !target.empty();
    for (const char ch : target) {
      const int c = static_cast<unsigned char>(ch);
      if (c < 32 || c > 126 || c == ',' || (dropApostrophe_ && c == '\'')) {
        plain_ = false;
        break;
      }
      coded_.push_back(static_cast<char>(static_cast<unsigned char>(c + offset_)));
    }
  }

  // Compares the stored field starting at `b` and ended by a stored comma before `e` with the
  // target, byte for byte: 1 equal, 0 different, -1 when a character the decoding drops comes
  // first (the field must then be decoded).
  int QuickCompare(std::size_t b, std::size_t e) const {
    if (!plain_) return -1;
    const char* field = begin_ + b;
    const std::size_t n = e - b;
    const std::size_t k = coded_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const char stored = field[i];
      if (stored == comma_) return i == k ? 1 : 0;
      const int c = Decode(static_cast<unsigned char>(stored));
      if (c < 32 || (dropApostrophe_ && c == '\'')) return -1;
      // A character kept as it is that differs (or one too many) decides.
      if (i >= k || stored != coded_[i]) return 0;
    }
    return -1;
  }

  // True when the field stored from `b` to the stored comma at `comma`, decoded, equals the
  // target (UTF-8).
  bool FieldEquals(std::size_t b, std::size_t comma) const {
    const int quick = QuickCompare(b, comma + 1);
    if (quick >= 0) return quick == 1;
    std::string kept;
    Keep(begin_ + b, begin_ + comma, &kept);
    return Windows1252ToUtf8(kept) == target_;
  }

  // Slot 1 of the line [b, e) compared with the target when that can be told from its stored
  // bytes alone (the accumulator is empty and the line ends with a comma): 1 equal, 0
  // different, -1 when it cannot.
  int QuickFirstField(std::size_t b, std::size_t e) const {
    if (!accumulator_.empty() || begin_[e - 1] != comma_) return -1;
    return QuickCompare(b, e);
  }

  // Slot 1 of the line starting at `b` with its first comma at `firstComma`: the accumulator
  // and the field's own characters.
  bool FirstFieldEquals(std::size_t b, std::size_t firstComma) {
    if (accumulator_.empty()) return FieldEquals(b, firstComma);
    scratchText_ = accumulator_;
    Keep(begin_ + b, begin_ + firstComma, &scratchText_);
    return Windows1252ToUtf8(scratchText_) == target_;
  }

  // Takes note of a line [b, e) that is not empty, after its fields were compared.
  void Line(std::size_t b, std::size_t e) {
    hasLine_ = true;
    lastStart_ = b;
    lastEnd_ = e;
    if (begin_[e - 1] == comma_) {
      accumulator_.clear();
      return;
    }
    const void* last = ::memrchr(begin_ + b, comma_, e - b);
    if (last == nullptr) {
      Keep(begin_ + b, begin_ + e, &accumulator_);
    } else {
      accumulator_.clear();
      Keep(static_cast<const char*>(last) + 1, begin_ + e, &accumulator_);
    }
  }

  // The exact slots after every line seen so far.
  void StateNow(SlotState<N>* out) const {
    if (!hasLine_) {
      if (out != &base_) *out = base_;
      return;
    }
    // Back from the last line to one that writes every slot; decoding starts there when the
    // accumulator at its start is known to be empty (the line before it ends with a comma).
    std::size_t start = lastStart_;
    std::size_t end = lastEnd_;
    for (;;) {
      const std::size_t before = marks_.LastNonEndBefore(start);
      if (marks_.CommaCount(start, end) >= N) {
        if (before != std::string::npos && begin_[before] == comma_) {
          out->accumulator.clear();
          DecodeRange(begin_ + start, begin_ + lastEnd_, out);  // it writes every slot
          return;
        }
        break;
      }
      if (before == std::string::npos) break;
      end = before + 1;
      start = marks_.LineStartOf(before);
    }
    if (out != &base_) *out = base_;
    DecodeRange(begin_, begin_ + lastEnd_, out);
  }

  // Before the buffer is refilled: the slots now become the next piece's starting state.
  void Rebase() { StateNow(&base_); }

 private:
  int Decode(unsigned char stored) const { return static_cast<int>(stored) - offset_; }

  // The decoded characters a field keeps (Windows-1252).
  void Keep(const char* b, const char* e, std::string* out) const {
    for (; b < e; ++b) {
      const int c = Decode(static_cast<unsigned char>(*b));
      if (c < 32 || c == ',' || (dropApostrophe_ && c == '\'')) continue;
      out->push_back(static_cast<char>(c));
    }
  }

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
  const char* begin_ = nullptr;
  PieceMarks marks_;
  bool hasLine_ = false;
  std::size_t lastStart_ = 0;
  std::size_t lastEnd_ = 0;
  std::string target_;
  std::string coded_;
  bool plain_ = false;
  std::string scratchText_;
};

// Reads every line of the file through `reader`, calling `onLine(marks, start, end)` for each
// complete line (positions in the current piece) until it returns false. Returns true when
// `onLine` stopped it, false when it read to the end of the file.
template <int N, typename OnLine>
bool EachLine(PieceReader& reader, Pass<N>& pass, OnLine onLine) {
  bool more = reader.Refill(reader.begin());
  for (;;) {
    const char* begin = reader.begin();
    const PieceMarks& marks = pass.StartPiece(begin, reader.end());
    const std::size_t size = marks.size();
    std::size_t p = 0;
    while (p < size) {
      const std::size_t end = marks.NextLineEnd(p);
      if (end == size && more) break;  // not complete yet: read on first
      if (!onLine(marks, p, end)) return true;
      p = end;
      if (p < size) {
        // One line end: CR LF, a lone CR or a lone LF.
        if (begin[p] == '\r' && p + 1 < size && begin[p + 1] == '\n') ++p;
        ++p;
      }
    }
    if (!more) return false;
    pass.Rebase();
    more = reader.Refill(begin + p);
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
    if (reader.Open(FindFileNoCase(folder, kAirportDataFileName), InstalledFileLimit(), &problem)) {
      bool slot3Equal = adb.AirportRec[3] == searchText;
      pass.SetTarget(searchText);
      const bool stopped =
          EachLine(reader, pass, [&](const PieceMarks& marks, std::size_t b, std::size_t e) {
            if (b == e) return !slot3Equal;  // an empty line changes no slot
            std::size_t at[3];
            if (marks.FirstCommas(b, e, at, 3) == 3)
              slot3Equal = pass.FieldEquals(at[1] + 1, at[2]);
            pass.Line(b, e);
            return !slot3Equal;
          });
      if (reader.failed(&problem)) {
        ok = false;
      } else {
        found = stopped;
        SlotState<kAirportFieldCount> state;
        pass.StateNow(&state);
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
    if (reader.Open(FindFileNoCase(folder, kRunwayDataFileName), InstalledFileLimit(), &problem)) {
      bool slot1Equal = found && adb.RwyRecBuf[1] == key;
      pass.SetTarget(key);
      SlotState<kRunwayFieldCount> state;
      EachLine(reader, pass, [&](const PieceMarks& marks, std::size_t b, std::size_t e) {
        if (b == e) return true;  // an empty line adds no runway
        if (found) {
          const int quick = pass.QuickFirstField(b, e);
          std::size_t first = 0;
          if (quick >= 0) {
            slot1Equal = quick == 1;
          } else if (marks.FirstCommas(b, e, &first, 1) == 1) {
            slot1Equal = pass.FirstFieldEquals(b, first);
          }
        }
        pass.Line(b, e);
        if (slot1Equal) {
          if (count < kMaxRunways) {
            ++count;
            pass.StateNow(&state);
            adb.RwyRec[count] = adb.RwyRecBuf;
            StoreSlots(state, adb.RwyRec[count].data());
          } else {
            ++adb.RunwaysLeftOut;
          }
        }
        return true;
      });
      if (reader.failed(&problem)) {
        ok = false;
        count = 0;
        adb.RunwaysLeftOut = 0;
      } else {
        pass.StateNow(&state);
        StoreSlots(state, adb.RwyRecBuf.data());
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
