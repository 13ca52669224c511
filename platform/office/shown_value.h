#pragma once
// A cell's value as a spreadsheet shows it in General format: the one text both readers (.xls and .xlsx)
// give for a number cell or a date cell, so that a file reads the same whichever format it was saved in.

#include <string>
#include <string_view>

namespace office {

// What a cell's number format makes of its number.
enum class DateKind { kNone, kDate, kDateTime, kTime };

// Whole numbers in full up to 15 digits ("13800000000", "100000"), others with at most 15 significant
// digits ("0.3" for 0.30000000000000004); beyond that "1E20", "1.5E-7". The decimal separator is ".".
std::string ShownNumber(double value);
// A serial day number (days since 1899-12-30) as "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss" or "hh:nn:ss" by
// kind, a date and time at midnight as its date alone; a serial outside the years 1900 to 9999 shows as
// a number.
std::string ShownDate(double serial, DateKind kind);

// The kind of one of the built-in number formats (14 is "yyyy-mm-dd", 31 "yyyy年m月d日", 20 "h:mm").
DateKind DateKindOfFormatId(int id);
// The kind of a format code: a date or time where it has y, m, d, h or s outside quoted texts, escaped
// characters and bracketed parts ("[Red]", "[$-804]"), "General" and AM/PM markers aside.
DateKind DateKindOfFormatCode(std::string_view code);

}  // namespace office
