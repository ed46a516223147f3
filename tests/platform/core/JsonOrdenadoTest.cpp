/*
 * Checks a JSON reader that keeps members in the order written, repeated names included, and can
 * write the value back. Scalars are read through text accessors, so a number need not be told
 * apart from a string. Malformed input throws EConvertError with the place where reading stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"
#include "platform/core/TJsonOrdenado.h"

namespace pm {
namespace {

using ::testing::HasSubstr;

TEST(JsonOrdenadoTest, MembersKeepTheirOrderAndRepeatedNamesAndTextsNumbersAndEscapesReadBack) {
    const TJsonOrdenado j = TJsonOrdenado::Parse(
        "{\"info\": {\"codEmpresa\": \"12\"}, \"exception\": \"None\",\n \"info\": {\"codEmpresa\": 13, \"x\": [1, -2.5e3, true, "
        "null]}, \"info\": {\"msg\": \"Guia \\\"ok\\\" \\u00e9 \\ud83d\\ude00\\n\"}}");
    // Three of the four members share the name "info"; none replaces another.
    ASSERT_EQ(j.Membros().size(), 4u);
    EXPECT_EQ(j.Membros()[0].first, "info");
    EXPECT_EQ(j.Membros()[1].first, "exception");
    EXPECT_EQ(j.Membros()[2].first, "info");
    EXPECT_EQ(j.Membros()[3].first, "info");
    EXPECT_EQ(j.Membros()[0].second.Text("codEmpresa"), "12");
    EXPECT_EQ(j.Membros()[2].second.Text("codEmpresa"), "13") << "a number keeps its text";
    EXPECT_EQ(j.Get("info")->Text("codEmpresa"), "12") << "Get is the first of the name";
    const auto& lista = j.Membros()[2].second.Get("x")->Elementos();
    ASSERT_EQ(lista.size(), 4u);
    // The number keeps its source spelling and is not normalised to -2500.
    EXPECT_EQ(lista[1].AsText(), "-2.5e3");
    EXPECT_TRUE(lista[2].AsBoolean());
    EXPECT_EQ(lista[3].GetTipo(), TJsonOrdenado::Tipo::Nulo);
    EXPECT_EQ(j.Membros()[3].second.Text("msg"), "Guia \"ok\" é \xF0\x9F\x98\x80\n");
    EXPECT_EQ(TJsonOrdenado::Parse(j.Dump()).Dump(), j.Dump()) << "what is written reads back the same";
    // An absent name gives empty text and does not throw.
    EXPECT_EQ(j.Text("falta"), "");
}

TEST(JsonOrdenadoTest, TextThatIsNotJsonIsRefusedWithWhereItStops) {
    static const std::string profundo(300, '[');
    const struct {
        const char* texto;
        const char* onde;
    } casos[] = {
        {"", "linha 1, coluna 1"},
        {"{\"a\": 1,}", "linha 1, coluna 9"},
        {"{\"a\": 1}\n x", "linha 2, coluna 2"},
        {"{\"a\": \"sem fim}", "linha 1, coluna 16"},
        {"[1 2]", "linha 1, coluna 4"},
        {"{\"a\" 1}", "linha 1, coluna 6"},
        {"\"\\ud800\"", "linha 1"},
        {profundo.c_str(), "aninhamento"},
    };
    for (const auto& c : casos) {
        try {
            TJsonOrdenado::Parse(c.texto);
            ADD_FAILURE() << c.texto << " was read";
        } catch (const EConvertError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.onde)) << c.texto;
        }
    }
}

}  // namespace
}  // namespace pm
