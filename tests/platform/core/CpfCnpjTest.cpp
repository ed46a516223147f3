#include "platform/core/CpfCnpj.h"

#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"

namespace pm {
namespace {

TEST(CpfCnpj, CpfCheckDigits) {
    struct Case {
        const char* cpf;
        bool valid;
    };
    const Case cases[] = {
        {"529.982.247-25", true}, {"52998224725", true}, {"111.444.777-35", true},
        {"000.000.001-91", true}, {"000.000.006-04", true},  // leading zeros; a rest below 2 gives 0
        {"529.982.247-24", false}, {"529.982.247-52", false}, {"111.111.111-11", false},
        {"000.000.000-00", false}, {"5299822472", false}, {"529982247255", false}, {"52998224a25", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidCpf(c.cpf), c.valid) << c.cpf;
    EXPECT_EQ(CpfCheckDigits("529982247"), "25");
    EXPECT_EQ(MakeCpf("111.444.777"), "11144477735");
    EXPECT_THROW(CpfCheckDigits("12345678"), EConvertError);
}

TEST(CpfCnpj, CnpjCheckDigitsNumericAndAlphanumeric) {
    struct Case {
        const char* cnpj;
        bool valid;
    };
    const Case cases[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true}, {"12.ABC.345/01DE-35", true},
        {"11.222.333/0001-80", false}, {"12.ABC.345/01DE-36", false}, {"12.abc.345/01de-35", false},
        {"00.000.000/0000-00", false}, {"11.111.111/1111-11", false}, {"1122233300018", false},
        {"12ABC34501DE3A", false},  // check digits are always numbers
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidCnpj(c.cnpj), c.valid) << c.cnpj;
    EXPECT_EQ(CnpjCheckDigits("112223330001"), "81");
    EXPECT_EQ(MakeCnpj("12.ABC.345/01DE"), "12ABC34501DE35");
    EXPECT_THROW(CnpjCheckDigits("11222333000"), EConvertError);
    EXPECT_THROW(CnpjCheckDigits("11222333000#"), EConvertError);
}

// Weights 3,2,9,8,7,6,5,4,3,2 over the first ten digits, digit = 11 - sum mod 11 (0 for a rest of 0 or 1):
//   1234567891: 3+4+27+32+35+36+35+32+27+2 = 233, 233 mod 11 = 2 -> 9
//   1234567890: 231 mod 11 = 0 -> 0;  4000000000: 12 mod 11 = 1 -> 0;  1000000000: 3 -> 8
//   1201112223: 3+4+0+8+7+6+10+8+6+6 = 58, 58 mod 11 = 3 -> 8
TEST(CpfCnpj, PisCheckDigit) {
    struct Case {
        const char* pis;
        bool valid;
    };
    const Case cases[] = {
        {"12345678919", true}, {"123.45678.91-9", true}, {"12345678900", true}, {"40000000000", true},
        {"10000000008", true}, {"12011122238", true},
        {"12345678918", false}, {"10000000009", false}, {"12011122233", false}, {"40000000001", false},
        {"00000000000", false},  // passes the arithmetic, no number
        {"1234567891", false}, {"123456789190", false}, {"1234567891a", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidPis(c.pis), c.valid) << c.pis;
    EXPECT_EQ(PisCheckDigit("1201112223"), "8");
    EXPECT_EQ(PisCheckDigit("400.00000.00"), "0");
    EXPECT_THROW(PisCheckDigit("120111222"), EConvertError);
}

TEST(CpfCnpj, GeneratedNumbersValidate) {
    for (const char* base : {"000000001", "123456789", "987654321", "100000000"}) EXPECT_TRUE(IsValidCpf(MakeCpf(base)));
    for (const char* base : {"000000010001", "123456780001", "ABCDEFGHIJKL"}) EXPECT_TRUE(IsValidCnpj(MakeCnpj(base)));
}

TEST(CpfCnpj, Masks) {
    EXPECT_EQ(MaskCpf("52998224725"), "529.982.247-25");
    EXPECT_EQ(MaskCpf("529.982.247-25"), "529.982.247-25");
    EXPECT_EQ(MaskCnpj("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(MaskCnpj("12ABC34501DE35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(StripDocumentMask("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(MaskDocument("52998224725"), "529.982.247-25");
    EXPECT_EQ(MaskDocument("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(MaskDocument("123.4"), "1234");
    try {
        MaskCpf("1234");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("1234"), std::string::npos);
    }
}

}  // namespace
}  // namespace pm
