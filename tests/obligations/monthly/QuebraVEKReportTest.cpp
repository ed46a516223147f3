#include <gtest/gtest.h>

#include <string>

#include "obligations/monthly/QuebraVEKReport.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_obligations_monthly_QuebraVEKReportTest {
namespace {

TDateTime_VEK D(int dia, int mes, int ano) { return TDateTime_VEK::FromYmd(ano, mes, dia); }

struct CasoChave {
    const char* nome;
    TDadosQuebraVEKReport dados;
    const char* chave;  // the key's fields, joined by "|"; empty: refused
    const char* erro;
};

std::string SemSeparadores(const char* campos) {
    std::string texto;
    for (const char* c = campos; *c != 0; ++c)
        if (*c != '|') texto.push_back(*c);
    return texto;
}

TEST(QuebraVEKReportTest, TheKeysOfGuidesAndDctfWebDocumentsFieldByField) {
    const CasoChave casos[] = {
        {"monthly FGTS Digital guide 03/2025",
         {42, 15, "GFDM", 2025, 3, D(20, 4, 2025), 0, Currency::Parse("1234,56")},
         "U|000042|000015|GFDM|25|03|00000000|250420|000000000|000000000|__________|000000123456|0000000__00|000123456|"
         "00000000",
         ""},
        {"termination guide of employee 123, fifty cents",
         {42, 15, "GFDR", 2025, 3, D(7, 4, 2025), 123, Currency::Parse("0,50")},
         "U|000042|000015|GFDR|25|03|00000000|250407|000000000|000000123|__________|000000000050|0000000__00|000000050|"
         "00000000",
         ""},
        {"DCTFWeb DARF 202401",
         {42, 15, "DCWG", 2024, 1, D(20, 2, 2024), 0, Currency::Parse("1234,56")},
         "U|000042|000015|DCWG|24|01|00000000|240220|000000000|000000000|__________|000000123456|0000000__00|000123456|"
         "00000000",
         ""},
        {"DCTFWeb receipt: no due date, no amount",
         {42, 15, "DCWR", 2024, 1, std::nullopt, 0, std::nullopt},
         "U|000042|000015|DCWR|24|01|00000000|000000|000000000|000000000|__________|000000000000|0000000__00|000000000|"
         "00000000",
         ""},
        {"annual DCTFWeb declaration",
         {7, 3, "DCWD", 2024, 13, std::nullopt, 0, std::nullopt},
         "U|000007|000003|DCWD|24|13|00000000|000000|000000000|000000000|__________|000000000000|0000000__00|000000000|"
         "00000000",
         ""},
        {"the largest total that fits, reached by half a cent rounded up",
         {1, 1, "GFDM", 2025, 12, D(20, 1, 2026), 0, Currency::Parse("9999999,985")},
         "U|000001|000001|GFDM|25|12|00000000|260120|000000000|000000000|__________|000999999999|0000000__00|999999999|"
         "00000000",
         ""},
        {"nine million, half a cent rounded up",
         {1, 1, "GFDM", 2025, 12, D(20, 1, 2026), 0, Currency::Parse("9999999,975")},
         "U|000001|000001|GFDM|25|12|00000000|260120|000000000|000000000|__________|000999999998|0000000__00|999999998|"
         "00000000",
         ""},
        {"ten million reais",
         {42, 15, "GFDM", 2025, 3, D(20, 4, 2025), 0, Currency::Parse("10000000")},
         "", "O valor 10.000.000,00 não cabe na chave do Vek Report (até 9.999.999,99)."},
        {"negative total", {42, 15, "GFDM", 2025, 3, D(20, 4, 2025), 0, Currency::Parse("-1")}, "",
         "O valor -1,00 não cabe na chave do Vek Report (até 9.999.999,99)."},
        {"portal code of seven digits", {42, 1234567, "GFDM", 2025, 3, std::nullopt, 0, std::nullopt}, "",
         "O código da empresa no Vek Report 1234567 não cabe na chave."},
        {"employee code of ten digits", {42, 15, "GFDR", 2025, 3, std::nullopt, 1234567890, std::nullopt}, "",
         "O código do colaborador 1234567890 não cabe na chave do Vek Report."},
        {"short report code padded with underscores",
         {42, 15, "AB", 2025, 3, std::nullopt, 0, std::nullopt},
         "U|000042|000015|__AB|25|03|00000000|000000|000000000|000000000|__________|000000000000|0000000__00|000000000|"
         "00000000",
         ""},
    };
    for (const CasoChave& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TQuebraVEKReport quebra = GetQuebraVEKReport(caso.dados);
        EXPECT_EQ(quebra.chave, SemSeparadores(caso.chave));
        EXPECT_EQ(quebra.erro, caso.erro);
        if (quebra.erro.empty()) {
            EXPECT_EQ(quebra.chave.size(), 103u);
        }
    }
}

TEST(QuebraVEKReportTest, TheDueDateMovesBackToTheCompanysLastWorkingDay) {
    test::TestDatabase db;
    db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 9901}, {"BDDESCFERI", "Feriado"}, {"BDDATAFERI", D(20, 2, 2024)}});
    db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 9902}, {"BDDESCFERI", "Feriado"}, {"BDDATAFERI", D(18, 7, 2025)}});
    struct {
        TDateTime_VEK vencimento, util;
    } casos[] = {
        {D(21, 2, 2024), D(21, 2, 2024)},  // a working day stays
        {D(20, 2, 2024), D(19, 2, 2024)},  // a holiday on Tuesday
        {D(20, 4, 2025), D(18, 4, 2025)},  // a Sunday (no holiday kept on the Friday here)
        {D(20, 7, 2025), D(17, 7, 2025)},  // a Sunday after a Friday holiday
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.vencimento.ToString());
        EXPECT_EQ(GetAnteriorDiaUtil(db.Context(), 1, caso.vencimento), caso.util);
    }
}

}  // namespace
}  // namespace
}  // namespace pm
