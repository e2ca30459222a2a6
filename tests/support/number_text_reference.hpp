#pragma once

// The text of a number built the plain way, with snprintf and strings, step by step as the rule
// reads: what numberToText gave before it was rewritten for speed. The sweep test holds the
// fast code to it and the benchmarks measure against it. Finite values only.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace test_support {

namespace reference {

struct Digits {
  std::string d;
  int e = 0;
};

inline void dropTrailingZeros(Digits& x) {
  while (x.d.size() > 1 && x.d.back() == '0') {
    x.d.pop_back();
    ++x.e;
  }
}

inline Digits sevenDigits(double magnitude) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);  // d.ddddddddddddddde+XX
  Digits x;
  x.d = std::string(1, buffer[0]) + std::string(buffer + 2, 15);
  const int exponent = std::atoi(buffer + 18);
  x.e = exponent - 15;
  dropTrailingZeros(x);
  if (x.d.size() > 7) {
    const bool up = x.d[7] >= '5';
    x.e += int(x.d.size()) - 7;
    x.d.resize(7);
    if (up) {
      int i = 6;
      while (i >= 0 && x.d[i] == '9') x.d[i--] = '0';
      if (i >= 0) {
        ++x.d[i];
      } else {
        x.d = "1";
        x.e += 7;
      }
    }
    dropTrailingZeros(x);
  }
  return x;
}

inline std::string digitsText(const Digits& x) {
  const int n = int(x.d.size());
  if (std::abs(x.e) > 7 || x.e + n > 7) {
    const int power = x.e + n - 1;
    std::string text(1, x.d[0]);
    if (n > 1) text += "." + x.d.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
    return text + exponent;
  }
  const int p = x.e + n;
  if (p <= 0) return "." + std::string(-p, '0') + x.d;
  if (p < n) return x.d.substr(0, p) + "." + x.d.substr(p);
  return x.d + std::string(p - n, '0');
}

}  // namespace reference

inline std::string referenceNumberToText(float value) {
  if (value == 0) return " 0";
  const char sign = value < 0 ? '-' : ' ';
  return sign + reference::digitsText(reference::sevenDigits(std::abs(double(value))));
}

}  // namespace test_support
