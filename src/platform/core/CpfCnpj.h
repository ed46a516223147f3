#pragma once
#include <string>
#include <string_view>

namespace pm {

// CPF (11 digits) and CNPJ (14 characters: a base of 12 digits or capital letters, the
// alphanumeric CNPJ, and 2 check digits), masked or not. A number of one repeated character
// passes the check-digit arithmetic but is no document: it is rejected.

// The document without its mask: dots, hyphens, slashes and blanks removed.
std::string StripDocumentMask(std::string_view text);

bool IsValidCpf(std::string_view text);
bool IsValidCnpj(std::string_view text);
// PIS/PASEP/NIT (11 digits, masked "000.00000.00-0" or not): one modulo-11 check digit over the
// first ten with the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2; a rest below 2 gives 0.
bool IsValidPis(std::string_view text);

// The two check digits of a base (9 digits for a CPF, 12 characters for a CNPJ; masked or not);
// EConvertError naming the text for anything else. MakeCpf / MakeCnpj give the whole number.
std::string CpfCheckDigits(std::string_view base);
std::string CnpjCheckDigits(std::string_view base);
std::string PisCheckDigit(std::string_view base);  // base of 10 digits
std::string MakeCpf(std::string_view base);
std::string MakeCnpj(std::string_view base);

// "000.000.000-00" and "00.000.000/0000-00" of a number of the right length (masked or not);
// EConvertError otherwise. The check digits are not checked: a stored number is shown as it is.
std::string MaskCpf(std::string_view text);
std::string MaskCnpj(std::string_view text);
// By length without the mask: 11 as a CPF, 14 as a CNPJ, anything else as stripped.
std::string MaskDocument(std::string_view text);

}  // namespace pm
