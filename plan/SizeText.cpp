/*
 * Reads typed sizes into plain number texts under a NumberStyle. ReadSize passes on unchanged any
 * text holding anything but digits and the marks '.', ',' and '\''. Otherwise ReadGrouped tries
 * the style's grouping and decimal mark. When that reading fails or has a rival, ReadSize records
 * both values and sets refused. FileNumberStyle picks the style from the delimiter and options,
 * and RefusalReason words a refusal.
 */
#include "plan/SizeText.h"

#include <algorithm>

namespace quorbit::plan {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `text` as digits, thousands groups of exactly three digits after a lead of
// one to three (not starting with 0), and a decimal part; the number text
// without separators in `out`. False when the text is not so written.
bool ReadGrouped(std::string_view text, const NumberStyle& style, std::string& out, int& groups,
                 bool& decimal) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
    }
    const std::size_t lead = i;
    groups = 0;
    decimal = false;
    out.assign(text.substr(0, lead));
    // With grouping 0 this is skipped, so a mark other than the decimal is left unread and the
    // final i == n check fails.
    if (style.grouping != 0 && i < n && text[i] == style.grouping) {
        if (lead < 1 || lead > 3 || text[0] == '0') {
            return false;
        }
        while (i < n && text[i] == style.grouping) {
            // Each group is a separator then exactly three digits with no fourth: "1,2345" and
            // "1,23" both fail.
            if (i + 4 > n || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2]) ||
                !IsDigit(text[i + 3]) || (i + 4 < n && IsDigit(text[i + 4]))) {
                return false;
            }
            out.append(text.substr(i + 1, 3));
            i += 4;
            ++groups;
        }
    }
    if (i < n && text[i] == style.decimal) {
        decimal = true;
        const std::size_t fraction = ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
        // A fraction may stand alone (".5" gives ".5") or be empty after digits ("12." gives
        // "12."); only a mark with no digits on either side fails.
        if (lead == 0 && i == fraction) {
            return false; // a mark alone
        }
        out += '.';
        out.append(text.substr(fraction, i - fraction));
    } else if (lead == 0) {
        return false;
    }
    // Anything left over, such as a second decimal mark or a separator after the fraction, makes
    // the text unreadable in this style.
    return i == n;
}

std::string WithPoint(std::string_view text, char mark) {
    std::string point(text);
    std::replace(point.begin(), point.end(), mark, '.');
    return point;
}

} // namespace

NumberStyle FileNumberStyle(char delimiter, bool decimalComma, std::string_view thousands) {
    // This decimal mark applies only to the "'" and "none" cases. It is a comma unless the
    // delimiter is ',' without --decimal-comma.
    const char decimal = delimiter != ',' || decimalComma ? ',' : '.';
    if (thousands == ".") {
        return {',', '.', true, true};
    }
    if (thousands == ",") {
        // A lone comma that cannot group ("60,5") is settled but not a decimal, so it is neither
        // converted nor refused and stays as typed.
        return {'.', ',', true, false};
    }
    if (thousands == "'") {
        return {decimal, '\'', true, true};
    }
    if (thousands == "none") {
        return {decimal, 0, true, true};
    }
    if (decimalComma) {
        return {',', '.', true, true};
    }
    if (delimiter != ',') {
        return {',', '.', false, true};
    }
    // With no options, "60,5" in a comma-delimited file is refused with an empty grouped reading,
    // which RefusalReason reports as needing --decimal-comma or --thousands none.
    return {'.', ',', false, false};
}

NumberStyle CommandLineNumberStyle() {
    return {'.', ',', false, true};
}

bool IsThousandsText(std::string_view text) {
    return text == "." || text == "," || text == "'" || text == "none";
}

SizeReading ReadSize(std::string_view text, const NumberStyle& style) {
    SizeReading reading;
    std::size_t marks = 0;
    char mark = 0;
    for (const char c : text) {
        if (c == '.' || c == ',' || c == '\'') {
            ++marks;
            mark = c;
        } else if (!IsDigit(c)) {
            // A sign, space, letter or exponent anywhere leaves the text as typed.
            reading.number.assign(text); // no number in any reading
            return reading;
        }
    }
    if (marks == 0) {
        reading.number.assign(text);
        return reading;
    }
    int groups = 0;
    bool decimal = false;
    if (ReadGrouped(text, style, reading.number, groups, decimal)) {
        // Only one mark making one group is ambiguous. "1.189,5" and "1.189.000" have a single
        // reading.
        if (!style.settled && marks == 1 && groups == 1) {
            // "1.189": a thousands separator or a decimal mark, by locale.
            reading.refused = true;
            reading.grouped = reading.number;
            reading.decimal = WithPoint(text, mark);
            reading.mark = mark;
            // The number goes back to the text as typed, so a refused size is used as neither
            // value.
            reading.number.assign(text);
        }
        return reading;
    }
    reading.number.assign(text);
    if (marks == 1 && mark != '\'' && mark != style.decimal) {
        // A lone mark where no thousands separator can stand: "36.5", "60,5".
        if (style.loneMarkIsDecimal) {
            reading.number = WithPoint(text, mark);
        } else if (!style.settled) {
            reading.refused = true;
            reading.decimal = WithPoint(text, mark);
            reading.mark = mark;
        }
    }
    return reading;
}

std::string RefusalReason(const SizeReading& reading, bool options) {
    // grouped is set only in the two-readings case, so an empty one means the lone-mark refusal.
    if (reading.grouped.empty()) {
        return "is not a number in a comma-delimited file: --decimal-comma or --thousands none "
               "reads it as " +
               reading.decimal;
    }
    if (!options) {
        return "depends on the locale: write " + reading.grouped + " or " + reading.decimal;
    }
    return std::string("depends on the locale: --thousands ") + reading.mark + " reads it as " +
           reading.grouped + ", --thousands none as " + reading.decimal;
}

} // namespace quorbit::plan
