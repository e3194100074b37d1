/*
 * Writes single values into a TextBuffer in the forms JSON and CSV read. AppendNumber rewrites a
 * number text by trimming zeros, with no conversion through a floating type, so the digits stay
 * exact. AppendJsonString copies runs of plain bytes in one append and escapes only the bytes
 * between them. The CSV writers quote a field and double any quote inside it.
 */
#include "plan/OutputText.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace quorbit::plan {

void AppendNumber(TextBuffer& out, std::string_view text, char point) {
    // Most numbers are whole and already plain, as the calculation writes them.
    if (!text.empty() && text.front() != '0' &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        out.Append(text);
        return;
    }
    // npos means the text is empty or all zeros; either way it is written as "0".
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) {
        out.Push('0');
        return;
    }
    const std::size_t dot = text.find('.');
    std::size_t last = text.size();
    if (dot != std::string_view::npos) {
        // For "007.50": first is 2, dot is 3 and last falls from 6 to 5, so "7.5" is written. For
        // "10.0": last drops to the dot, which gives "10".
        while (last > dot + 1 && text[last - 1] == '0') {
            --last;
        }
        if (last == dot + 1) {
            last = dot; // nothing after the point
        }
    }
    // For ".5": first is the dot, so a '0' goes first and ".5" follows. For "0.0": first reaches
    // last after trimming, so only "0" is written.
    if (first == dot || first == last) {
        out.Push('0'); // ".5" and "0.5", or a value of zero such as "0.0"
        if (first == last) {
            return;
        }
    }
    // The point is swapped only when a fraction remains, so "10.0" with ',' is still "10".
    if (point == '.' || dot == std::string_view::npos || dot >= last) {
        out.Append(text.substr(first, last - first));
        return;
    }
    out.Append(text.substr(first, dot - first));
    out.Push(point);
    out.Append(text.substr(dot + 1, last - dot - 1));
}

void AppendInteger(TextBuffer& out, std::uint64_t value) {
    constexpr std::size_t kDigits = 20; // 2^64 - 1 has 20 digits
    // 20 bytes fit any uint64_t, so to_chars cannot run out of room; its end pointer is passed to
    // Grown.
    char* at = out.Room(kDigits);
    out.Grown(std::to_chars(at, at + kDigits, value).ptr);
}

void AppendTenths(TextBuffer& out, std::uint64_t tenths, char point) {
    AppendInteger(out, tenths / 10);
    // For example, 655 gives "65" and then ".5", while 650 stops at "65".
    if (const std::uint64_t digit = tenths % 10; digit != 0) {
        out.Push(point);
        out.Push(static_cast<char>('0' + digit));
    }
}

void AppendJsonString(TextBuffer& out, std::string_view text) {
    out.Push('"');
    std::size_t plain = 0; // start of the run not yet copied
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII other than the quote and backslash stays in the run still to be copied.
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            // ICU's U8_NEXT knows the exact rules (no overlong forms, no
            // surrogates, nothing past U+10FFFF). Texts here are fields of at
            // most 64 KB or the program's own messages.
            auto next = static_cast<std::int32_t>(i);
            UChar32 point = 0;
            // U8_NEXT moves next past a well-formed sequence and sets point negative for an
            // ill-formed one; then only this one byte is replaced, and scanning resumes at the
            // byte after it.
            U8_NEXT(text.data(), next, static_cast<std::int32_t>(text.size()), point);
            if (point >= 0) {
                i = static_cast<std::size_t>(next);
                continue;
            }
        }
        // The pending run is flushed before the escape, so the order of bytes is kept.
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
        // The next run starts after the escaped byte.
        plain = ++i;
    }
    out.Append(text.substr(plain));
    out.Push('"');
}

namespace {

void AppendQuoted(TextBuffer& out, std::string_view text) {
    for (const char c : text) {
        if (c == '"') {
            out.Push('"');
        }
        out.Push(c);
    }
}

} // namespace

void AppendCsvText(TextBuffer& out, std::string_view text, char delimiter) {
    // An empty text, or one that starts with none of these characters, is written as an ordinary
    // field.
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) {
        AppendCsvField(out, text, delimiter);
        return;
    }
    // A prefixed field is always quoted, with inner quotes doubled: "=1+1" becomes "'=1+1" in
    // quotes.
    out.Append("\"'");
    AppendQuoted(out, text);
    out.Push('"');
}

void AppendCsvField(TextBuffer& out, std::string_view text, char delimiter) {
    const auto special = [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    };
    // A field with no delimiter, quote or line break goes unquoted; otherwise a"b becomes "a""b".
    if (std::none_of(text.begin(), text.end(), special)) {
        out.Append(text);
        return;
    }
    out.Push('"');
    AppendQuoted(out, text);
    out.Push('"');
}

} // namespace quorbit::plan
