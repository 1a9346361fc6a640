#pragma once
// Numbers as texts, read and written one way whatever the user's locale.
// The desktop program and the command-line tools start a Qt application,
// which adopts the user's locale: from then on strtod, printf and their kin
// read and write "3,5" for 3.5 under a comma-decimal locale. Every number of
// a file or a text the program makes passes through these functions instead
// (std::from_chars and std::to_chars never look at the locale).
#include <locale.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

enum class NumberSign { Allowed, Refused };

// A decimal number filling the whole text: an optional sign ('-' or '+', when
// allowed), digits with at most one point (".5" and "5." too) and an optional
// exponent ("2E3"). No blanks, no thousands separators, no "inf" or "nan".
std::optional<double> decimalNumber(std::string_view text, NumberSign sign = NumberSign::Allowed);

// A whole number filling the whole text: digits, with a leading '-' when
// allowed; nothing when it does not fit 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text, NumberSign sign = NumberSign::Refused);

// The number at the start of a text (after leading blanks), 0 when there is none.
// "12.5 Kg" gives 12.5, "-3" gives -3, "N/A" gives 0, "2E3" 2000, "2E" 2.
double LeadingNumber(std::string_view text);

// The number as printf's "%.<digits>g" writes it in the C locale: at most
// `significantDigits` digits, an exponent only for very large or small numbers.
std::string generalNumberText(double value, int significantDigits);

// The number with exactly `decimals` decimals, as printf's "%.<decimals>f"
// writes it in the C locale ("3.50", "-0.0"); not-finite values as "inf"/"nan".
std::string fixedNumberText(double value, int decimals);

// Digits of a whole number, at least `width` of them (leading zeros), in base 10 or 16.
std::string wholeNumberText(std::int64_t value, int width = 0, int base = 10);

// The C locale's numbers for the calling thread while it lives, for a
// library that writes numbers with the C library (the workbook writer
// does): other threads and the process's locale are left alone.
class CNumbersForThisThread {
 public:
  CNumbersForThisThread();
  ~CNumbersForThisThread();
  CNumbersForThisThread(const CNumbersForThisThread&) = delete;
  CNumbersForThisThread& operator=(const CNumbersForThisThread&) = delete;

 private:
  locale_t cLocale_ = nullptr;
  locale_t previous_ = nullptr;
};

}  // namespace korvath
