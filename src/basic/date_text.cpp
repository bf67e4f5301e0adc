/*
 * Builds the date text from name tables and zero-padded numbers, so no locale affects it. The
 * range check has to come first: it keeps the table indexes valid and each number within its fixed
 * width.
 */
#include "basic/date_text.h"

#include <array>
#include <string_view>

namespace basic {
namespace {

constexpr std::array<std::u16string_view, 7> WeekdayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr std::array<std::u16string_view, 12> MonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                            u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::u16string_view DateEnd = u"\n";
// 3+1+3+1+2+1+8+1+4 makes 24, and the line feed is the 25th.
constexpr std::size_t DateTextLength = 25;

bool inRange(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

// The ranges the C library's asctime_s accepts; 60 seconds is a leap second.
bool isFormattable(const platform::CalendarTime& time) {
    // Weekday and month count from 0 because they index the tables; the year is the full one, at
    // most four digits.
    return inRange(time.weekday, 0, 6) && inRange(time.month, 0, 11) && inRange(time.day, 1, 31) &&
           inRange(time.hour, 0, 23) && inRange(time.minute, 0, 59) && inRange(time.second, 0, 60) &&
           inRange(time.year, 0, 9999);
}

// Fills from the right: 987 at width 4 becomes 0987. Digits beyond the width are dropped, and a
// negative value would give characters below u'0'.
void appendDigits(std::u16string& text, int value, int width) {
    std::u16string digits(static_cast<std::size_t>(width), u'0');
    for (int at = width - 1; at >= 0; --at, value /= 10) digits[static_cast<std::size_t>(at)] += value % 10;
    text += digits;
}

}  // namespace

std::optional<std::u16string> asctimeText(const platform::CalendarTime& time) {
    if (!isFormattable(time)) return std::nullopt;
    std::u16string text;
    text.reserve(DateTextLength);
    text += WeekdayNames[static_cast<std::size_t>(time.weekday)];
    text += u' ';
    text += MonthNames[static_cast<std::size_t>(time.month)];
    text += u' ';
    appendDigits(text, time.day, 2);
    text += u' ';
    appendDigits(text, time.hour, 2);
    text += u':';
    appendDigits(text, time.minute, 2);
    text += u':';
    appendDigits(text, time.second, 2);
    text += u' ';
    appendDigits(text, time.year, 4);
    text += DateEnd;
    return text;
}

}  // namespace basic
