/*
 * Handles UTF-8 text by code point, without any locale. Decode and Encode carry the work: the case
 * and accent functions pass each code point through MapCodePoints, while the length and
 * control-character functions step with Decode themselves. Decode moves on by one byte when it
 * meets a malformed one, so these loops always reach the end, and each caller decides what becomes
 * of that byte: copied, counted as one character or replaced by "?". The remaining functions
 * compare ASCII bytes directly, which is sound because no byte of a multi-byte character is ASCII.
 */
#include "platform/core/Texts.h"

#include <optional>

namespace pm {

namespace {

constexpr char32_t kCapitalYDiaeresis = 0x178;  // Ÿ, the upper case of ÿ outside Latin-1

// One code point of `text` at `pos`, advancing `pos`; nullopt (and one byte on) when the bytes
// are not a well-formed UTF-8 sequence.
std::optional<char32_t> Decode(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // A stray continuation byte gets 0, which marks it as malformed.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    // Keeps the payload bits of the lead byte. For "ã" (C3 A3) the mask is 0x1F, which leaves 3;
    // shifting by 6 and adding 0x23 gives 0xE3.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Only the lead byte is given up, so a good character right behind a broken one is
            // still read: in C3 41 the "A" survives.
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr char32_t kMinOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than they need (C0 AF would be a second spelling of
    // "/"), surrogates and numbers beyond the Unicode range.
    if (cp < kMinOfLength[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// 0xD7 and 0xF7 are the signs × and ÷, which sit among the Latin-1 letters but have no case.
bool IsUpperLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == kCapitalYDiaeresis; }
bool IsLowerLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }

char32_t UpperOf(char32_t c) {
    // Must come before the general shift: 0xFF - 0x20 is 0xDF, which would turn "ÿ" into "ß". In
    // the same way "ß" would become 0xBF, "¿".
    if (c == 0xFF) return kCapitalYDiaeresis;
    if (c == 0xDF) return c;  // ß has no single-letter capital
    return IsLowerLetter(c) ? c - 0x20 : c;
}

char32_t LowerOf(char32_t c) {
    if (c == kCapitalYDiaeresis) return 0xFF;
    return IsUpperLetter(c) ? c + 0x20 : c;
}

// Each well-formed code point through `map`; bytes that are not UTF-8 copied as they are.
template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t start = pos;
        if (auto cp = Decode(text, pos))
            map(*cp, out);
        else
            out += text[start];
    }
    return out;
}

// Base letter of the Latin-1 letters, indexed from U+00C0.
constexpr std::string_view kUnaccented[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0..CF
    "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",  // D0..DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0..EF
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0..FF
};

}  // namespace

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, [](char32_t c, std::string& out) { Encode(UpperOf(c), out); });
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, [](char32_t c, std::string& out) { Encode(LowerOf(c), out); });
}

std::string RemoveAccents(std::string_view text) {
    return MapCodePoints(text, [](char32_t c, std::string& out) {
        // × and ÷ have empty entries in the table and would vanish, so they take the other branch.
        // "ç" is 0xE7 - 0xC0 = 39, the entry "c". Some letters become two ("æ" gives "ae"), so the
        // result can hold more characters than the input.
        if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7)
            out += kUnaccented[c - 0xC0];
        else
            Encode(c, out);
    });
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) Decode(text, pos);
    return count;
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
    size_t length = Utf8Length(text);
    // The comparison guards the subtraction, which is unsigned and would wrap for a text longer
    // than `width`. "São" has four bytes but counts as three, so a width of 5 adds two fills.
    return (length < width ? std::string(width - length, fill) : std::string()) + std::string(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
    size_t length = Utf8Length(text);
    return std::string(text) + (length < width ? std::string(width - length, fill) : std::string());
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    size_t first = text.find_first_not_of(kBlanks);
    // A text of nothing but blanks has no first character to cut from. Otherwise the result is a
    // view into the caller's text and lives no longer than it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string OnlyDigits(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

namespace {

// Has to see code points, not bytes: "Å" is C3 85, and its second byte alone would look like a C1
// control.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

bool HasControlCharacters(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const auto cp = Decode(text, pos);
        if (cp && IsControl(*cp)) return true;
    }
    return false;
}

std::string WithoutControlCharacters(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (size_t pos = 0; pos < text.size();) {
        const auto cp = Decode(text, pos);
        if (cp && IsControl(*cp)) {
            // Only the first control character of a run writes the replacement, so "a\r\nb"
            // becomes "a b".
            if (!inRun) out += replacement;
            inRun = true;
            continue;
        }
        inRun = false;
        if (cp)
            Encode(*cp, out);
        else
            out += '?';
    }
    return out;
}

std::string_view Utf8Prefix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // With a limit of 4, "ação" (61 C3 A7 C3 A3 6F) would be cut before A3, inside "ã"; stepping
    // back to 3 returns "aç".
    size_t end = bytes;
    // back over the continuation bytes of the character the cut falls in
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string RenderMessage(std::string_view stored, std::string_view productName) {
    std::string withoutCarets;
    withoutCarets.reserve(stored.size());
    for (char c : stored)
        if (c != '^') withoutCarets += c;
    // The carets go before the name comes in, so a "^" inside `productName` is kept.
    return ReplaceAll(withoutCarets, "#SISTEMA#", productName);
}

std::string CaptionPart(std::string_view code, std::string_view name) {
    // Code "12" and name " Ana Lima " give "12 - ^Ana ^Lima".
    return std::string(code) + " - ^" + ReplaceAll(Trim(name), " ", " ^");
}

std::string Quantidade(long long count, std::string_view singular, std::string_view plural) {
    return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving `pos`, and the loop would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    for (size_t pos = 0;;) {
        const size_t found = text.find(from, pos);
        // When nothing more is found, `found` is npos and the huge count makes substr take the
        // whole rest.
        out += text.substr(pos, found - pos);
        if (found == std::string_view::npos) return out;
        out += to;
        pos = found + from.size();
    }
}

}  // namespace pm
