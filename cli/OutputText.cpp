/*
 * Writes cell values into a TextBuffer for the output formats. Numbers lose redundant zeros and
 * take a chosen decimal point, JSON strings are escaped, and CSV fields are quoted only when they
 * must be. Utf8SequenceLength lets AppendJsonString pass well-formed multi-byte UTF-8 through
 * unchanged while each bad byte becomes U+FFFD.
 */
#include "cli/OutputText.h"

#include <algorithm>
#include <array>

namespace quorbit::cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Here the function is only called on non-empty text starting with a byte of 0x80 or more.
    // Lead bytes 0x80 to 0xC1 and those above 0xF4 fall to the final else and give 0.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would spell U+0000 in three bytes, so after E0 the second byte must be A0 to
        // BF.
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

// Example: "007.500" with point ',' gives first 2, dot 3, and last trimmed to 5, so it is written
// as "7,5". "0.50" becomes "0.5", "0.0" and "000" become "0", and "12.00" becomes "12".
void AppendNumber(TextBuffer& out, std::string_view text, char point) {
    // Most numbers are whole and already plain, as the calculation writes them.
    if (!text.empty() && text.front() != '0' &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        out.Append(text);
        return;
    }
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) {
        out.Push('0');
        return;
    }
    const std::size_t dot = text.find('.');
    std::size_t last = text.size();
    if (dot != std::string_view::npos) {
        while (last > dot + 1 && text[last - 1] == '0') {
            --last;
        }
        if (last == dot + 1) {
            last = dot; // nothing after the point
        }
    }
    if (first == dot || first == last) {
        out.Push('0'); // ".5" and "0.5", or a value of zero such as "0.0"
        if (first == last) {
            return;
        }
    }
    // When the point was trimmed away (dot >= last), the number is whole and is written without a
    // point.
    if (point == '.' || dot == std::string_view::npos || dot >= last) {
        out.Append(text.substr(first, last - first));
        return;
    }
    out.Append(text.substr(first, dot - first));
    out.Push(point);
    out.Append(text.substr(dot + 1, last - dot - 1));
}

void AppendJsonString(TextBuffer& out, std::string_view text) {
    out.Push('"');
    std::size_t plain = 0; // start of the run not yet copied
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII other than a quote or backslash is not copied byte by byte. The whole
        // run is copied at once when an escape or the end is reached.
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text.substr(i))) {
                i += length;
                continue;
            }
        }
        // The pending plain run is written first, so the escape lands in its place.
        out.Append(text.substr(plain, i - plain));
        switch (c) {
        case '"':
            out.Append("\\\"");
            break;
        case '\\':
            out.Append("\\\\");
            break;
        case '\n':
            out.Append("\\n");
            break;
        case '\r':
            out.Append("\\r");
            break;
        case '\t':
            out.Append("\\t");
            break;
        default:
            if (c < 0x20) {
                constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
                out.Append("\\u00");
                out.Push(kHex[c >> 4U]);
                out.Push(kHex[c & 0xFU]);
            } else {
                out.Append("\\ufffd"); // a byte that starts no well-formed UTF-8 sequence
            }
        }
        // The escaped byte is skipped, and the next plain run starts after it.
        plain = ++i;
    }
    out.Append(text.substr(plain));
    out.Push('"');
}

// Only the delimiter, a quote, CR or LF force quoting. Blanks and leading zeros stay as written.
// Inside quotes every quote is doubled, so a"b is written as "a""b".
void AppendCsvField(TextBuffer& out, std::string_view text, char delimiter) {
    const auto special = [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    };
    if (std::none_of(text.begin(), text.end(), special)) {
        out.Append(text);
        return;
    }
    out.Push('"');
    for (const char c : text) {
        if (c == '"') {
            out.Push('"');
        }
        out.Push(c);
    }
    out.Push('"');
}

} // namespace quorbit::cli
