// For a fuzz harness built without libFuzzer, whose copy of this header comes with clang: the
// part of the fuzzer's data provider the harnesses use, taking the bytes apart exactly the same
// way (integers from the end of the input, strings from its front with "\\" standing for one
// backslash and a backslash before anything else ending the string), so that a seed reaches the
// same case in both builds.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class FuzzedDataProvider {
 public:
  FuzzedDataProvider(const std::uint8_t* data, std::size_t size) : data_(data), remaining_(size) {}

  template <typename T>
  T ConsumeIntegralInRange(T min, T max) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::uint64_t));
    const std::uint64_t range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    std::uint64_t result = 0;
    std::size_t offset = 0;
    while (offset < sizeof(T) * CHAR_BIT && (range >> offset) > 0 && remaining_ != 0) {
      --remaining_;
      result = (result << CHAR_BIT) | data_[remaining_];
      offset += CHAR_BIT;
    }
    if (range != UINT64_MAX) result = result % (range + 1);
    return static_cast<T>(static_cast<std::uint64_t>(min) + result);
  }

  std::string ConsumeRandomLengthString(std::size_t max_length) {
    std::string result;
    for (std::size_t i = 0; i < max_length && remaining_ != 0; ++i) {
      char next = static_cast<char>(data_[0]);
      Advance(1);
      if (next == '\\' && remaining_ != 0) {
        next = static_cast<char>(data_[0]);
        Advance(1);
        if (next != '\\') break;
      }
      result += next;
    }
    return result;
  }

  std::string ConsumeRemainingBytesAsString() {
    std::string result(reinterpret_cast<const char*>(data_), remaining_);
    Advance(remaining_);
    return result;
  }

 private:
  void Advance(std::size_t n) {
    data_ += n;
    remaining_ -= n;
  }

  const std::uint8_t* data_;
  std::size_t remaining_;
};
