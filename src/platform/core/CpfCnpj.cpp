#include "platform/core/CpfCnpj.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/EConvertError.h"

namespace pm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCnpjBaseChar(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }

bool AllOf(std::string_view s, bool (*pred)(char)) { return std::all_of(s.begin(), s.end(), pred); }
bool AllSame(std::string_view s) { return s.find_first_not_of(s.front()) == std::string_view::npos; }

// Modulo-11 digit over `chars` with weights that run down to 2 from `firstWeight`, restarting at
// 9 after 2 (the CNPJ's 5..2, 9..2); a character is worth its code minus '0', so the letters of
// the alphanumeric CNPJ count 17 ('A') and up.
char Mod11Digit(std::string_view chars, int firstWeight, bool wraps) {
    int sum = 0;
    int weight = firstWeight;
    for (char c : chars) {
        sum += (c - '0') * weight;
        weight = (weight == 2 && wraps) ? 9 : weight - 1;
    }
    int rest = sum % 11;
    return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

std::string CpfDigitsOf(std::string_view base9) {
    std::string digits(1, Mod11Digit(base9, 10, false));
    digits += Mod11Digit(std::string(base9) + digits, 11, false);
    return digits;
}

std::string CnpjDigitsOf(std::string_view base12) {
    std::string digits(1, Mod11Digit(base12, 5, true));
    digits += Mod11Digit(std::string(base12) + digits, 6, true);
    return digits;
}

std::string ApplyMask(std::string_view digits, std::string_view mask) {
    std::string out;
    size_t next = 0;
    for (char m : mask) out += (m == '0') ? digits[next++] : m;
    return out;
}

[[noreturn]] void Reject(std::string_view what, std::string_view text) {
    throw EConvertError(fmt::format("\"{}\" não é {}", text, what));
}

}  // namespace

std::string StripDocumentMask(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '.' && c != '-' && c != '/' && c != ' ') out += c;
    return out;
}

bool IsValidCpf(std::string_view text) {
    std::string cpf = StripDocumentMask(text);
    if (cpf.size() != 11 || !AllOf(cpf, IsDigit) || AllSame(cpf)) return false;
    return CpfDigitsOf(std::string_view(cpf).substr(0, 9)) == cpf.substr(9);
}

bool IsValidCnpj(std::string_view text) {
    std::string cnpj = StripDocumentMask(text);
    if (cnpj.size() != 14 || !AllOf(std::string_view(cnpj).substr(0, 12), IsCnpjBaseChar) ||
        !AllOf(std::string_view(cnpj).substr(12), IsDigit) || AllSame(cnpj))
        return false;
    return CnpjDigitsOf(std::string_view(cnpj).substr(0, 12)) == cnpj.substr(12);
}

bool IsValidPis(std::string_view text) {
    std::string pis = StripDocumentMask(text);
    if (pis.size() != 11 || !AllOf(pis, IsDigit) || AllSame(pis)) return false;
    return Mod11Digit(std::string_view(pis).substr(0, 10), 3, true) == pis[10];
}

std::string CpfCheckDigits(std::string_view base) {
    std::string digits = StripDocumentMask(base);
    if (digits.size() != 9 || !AllOf(digits, IsDigit)) Reject("uma base de CPF (9 dígitos)", base);
    return CpfDigitsOf(digits);
}

std::string CnpjCheckDigits(std::string_view base) {
    std::string chars = StripDocumentMask(base);
    if (chars.size() != 12 || !AllOf(chars, IsCnpjBaseChar)) Reject("uma base de CNPJ (12 caracteres)", base);
    return CnpjDigitsOf(chars);
}

std::string PisCheckDigit(std::string_view base) {
    std::string digits = StripDocumentMask(base);
    if (digits.size() != 10 || !AllOf(digits, IsDigit)) Reject("uma base de PIS (10 dígitos)", base);
    return std::string(1, Mod11Digit(digits, 3, true));
}

std::string MakeCpf(std::string_view base) { return StripDocumentMask(base) + CpfCheckDigits(base); }

std::string MakeCnpj(std::string_view base) { return StripDocumentMask(base) + CnpjCheckDigits(base); }

std::string MaskCpf(std::string_view text) {
    std::string cpf = StripDocumentMask(text);
    if (cpf.size() != 11 || !AllOf(cpf, IsDigit)) Reject("um CPF", text);
    return ApplyMask(cpf, "000.000.000-00");
}

std::string MaskCnpj(std::string_view text) {
    std::string cnpj = StripDocumentMask(text);
    if (cnpj.size() != 14 || !AllOf(cnpj, IsCnpjBaseChar)) Reject("um CNPJ", text);
    return ApplyMask(cnpj, "00.000.000/0000-00");
}

std::string MaskDocument(std::string_view text) {
    std::string stripped = StripDocumentMask(text);
    if (stripped.size() == 11 && AllOf(stripped, IsDigit)) return MaskCpf(stripped);
    if (stripped.size() == 14 && AllOf(stripped, IsCnpjBaseChar)) return MaskCnpj(stripped);
    return stripped;
}

}  // namespace pm
