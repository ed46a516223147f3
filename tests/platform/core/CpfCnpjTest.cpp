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
