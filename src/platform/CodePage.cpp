/*
 * Converts text between Windows-1251 bytes and UTF-8 through one table for the upper 128 bytes;
 * bytes below 0x80 pass unchanged both ways. Decoding indexes the table directly, encoding
 * searches it backwards. Neither direction reports an error: what has no counterpart is replaced
 * and the conversion goes on.
 */
#include "CodePage.h"

#include <cstdint>

namespace {

// Unicode of the bytes 0x80..0xFF; 0 marks the one unassigned byte.
constexpr char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Picks the shortest form for code: U+0416 takes two bytes, 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 =
// 0x96.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte decodes as U+FFFD and is skipped alone.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The leading bits 110, 1110 and 11110 announce one, two and three more bytes. Any other lead
  // here, such as a stray continuation byte, gives 0 and counts as malformed.
  int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
  // The mask drops the length bits: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
  uint32_t code = lead & (0x3F >> extra);
  bool whole = extra > 0;
  for (int k = 1; whole && k <= extra; ++k) {
    // The size is tested first, so a sequence cut off by the end of the text is not read past it.
    whole = i + k < text.size() && (byte(i + k) & 0xC0) == 0x80;
    if (whole) code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (!whole) {
    // Stepping over the lead alone keeps the bytes after it: 0xD0 followed by "A" gives U+FFFD and
    // then "A".
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(extra) + 1;
  return code;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else {
      char16_t u = kHighHalf[b - 0x80];
      AppendUtf8(out, u ? u : 0xFFFD);
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // NextCodePoint moves i on by at least one byte, even over malformed input, so the loop ends.
  for (size_t i = 0; i < text.size();) {
    uint32_t code = NextCodePoint(text, i);
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    char mapped = '?';
    // The position in the table gives the byte: U+0416 stands at 70, so it becomes 0x80 + 70 =
    // 0xC6.
    for (int k = 0; k < 128; ++k) {
      if (kHighHalf[k] != 0 && kHighHalf[k] == code) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

// Works on Windows-1251 and UTF-8 alike, as bytes from 0x80 up fall outside the range tested.
std::string AsciiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}
