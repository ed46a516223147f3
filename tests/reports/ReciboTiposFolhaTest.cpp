// The slips of the 13th salary, its advance and complement and of the salary advance, each over a
// calculation its engine made and stored, printed from the screen and read back from the PDF.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace {

constexpr int kComissoes = 10;

// One calculation of employee 1 in the competence, as its individual screen runs and commits it;
// `ajusta` sets what the screen asks besides the competence.
template <class Motor>
void Calcula(TestDatabase& db, int referencia, const std::function<void(Motor&)>& ajusta = {},
             const std::string& colaboradores = "BDCODCOL = 1") {
    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
    auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
    const TReferencia_VEK mes(referencia);
    motor->Select_Calc(nullptr, referencia, "BDCODEMP = 1", colaboradores, "", "", "", "", tabelas, par,
                       "01/" + mes.GetParseToStr(FmtMonthYear), mes.GetUltDiaToDate().ToString(), 0, 0, 0, -1);
    if (ajusta) ajusta(*motor);
    motor->Execute();
    motor->CommitCalculo();
}

// A stored normal payroll of 2026 paying commissions, which the 13th salary averages.
void Comissao(TestDatabase& db, int mes, const char* valor) {
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes}});
    db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes}, {"BDCODVER", kComissoes},
                                    {"BDVALVFN", M(valor)}});
}

struct CasoTipo {
    const char* nome;
    const char* tipo;         // as the combo shows it
    const char* competencia;  // as the clerk types it
    const char* verbas;       // what the engine stored: verba table, its value column and its competence
    const char* valor;
    const char* filtro;
    const char* cabecalho;    // the header table of the calculation, with its net pay
    const char* bases;        // its columns of the bases the slip's foot prints
    std::function<void(TestDatabase&)> calcula;
    // The kinds of a period of days ask its first and last day instead of the competence.
    const char* dataInicial = nullptr;
    const char* dataFinal = nullptr;
};

const CasoTipo kCasos[] = {
    {"Adiantamento13", "Adiantamento 13º salário", "072026", "KPXF_EMP_TVERBAA13", "BDVALVA13", "BDREFA13 = 202607", "KPXF_EMP_TA13SAL", "BDSALBASEA13, BDBINSSA13, BDBFGTSA13, BDFGTSA13",
     [](TestDatabase& db) {
         Calcula<TCalculo_Ad13Salario>(db, 202607, [](TCalculo_Ad13Salario& m) {
             m.SetTipoProporcionalidadeAd13(TProporcAd13::pa13_AteDezembro);
             m.SetPercentual(M("50"));
         });
     }},
    {"DecimoTerceiro", "13º salário", "122026", "KPXF_EMP_TVERBA13", "BDVALV13", "BDREF13 = 202612", "KPXF_EMP_T13SAL", "BDSALBASE13, BDBINSS13, BDBFGTS13, BDFGTS13, BDBIRRF13",
     [](TestDatabase& db) {
         for (int mes = 1; mes <= 11; ++mes) Comissao(db, mes, "500,00");
         Calcula<TCalculo_13Salario>(db, 202612);
     }},
    {"Complemento13", "Complemento 13º salário", "122026", "KPXF_EMP_TVERBAC13", "BDVALVC13", "BDREF13 = 202612", "KPXF_EMP_TC13SAL", "BDSALBASEC13, BDBINSSC13, BDBFGTSC13, BDFGTSC13, BDBIRRFC13",
     [](TestDatabase& db) {
         for (int mes = 1; mes <= 11; ++mes) Comissao(db, mes, "500,00");
         Calcula<TCalculo_13Salario>(db, 202612);
         Comissao(db, 12, "1700,00");
         Calcula<TCalculo_Complemento13Salario>(db, 202612);
     }},
    {"AdiantamentoSalarial", "Adiantamento salarial", "032026", "KPXF_EMP_TVERBAAD", "BDVALVAD", "BDDATAAD = '2026-03-15'", "KPXF_EMP_TADSAL", "BDSALBASEAD",
     [](TestDatabase& db) {
         const TDateTime_VEK dia = TDateTime_VEK::FromYmd(2026, 3, 15);
         Calcula<TCalculo_AdiantamentoSalario>(db, 202603, [&](TCalculo_AdiantamentoSalario& m) {
             m.SetDataAd(dia);
             m.SetDataAdContr(dia);
             m.SetFormaAd(0);
             m.SetValorAd(M("40"));
         });
     },
     "01032026", "31032026"},
};

void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.tipo; }

class ReciboTiposFolha : public DbScreenTest, public ::testing::WithParamInterface<CasoTipo> {
protected:
    ReciboTiposFolha() : DbScreenTest(TestDatabase::Content::Seeded) { Grant("TfrRelatorioReciboFolha", TPermissoes::Todas()); }
    void SetUp() override {
        db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão Quente"}});
        auto ana = FolhaNormalFixture::Colaborador(1, "3000,00");
        ana.nome = "Ana Souza";
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(ana, TReferencia_VEK(202001));
        t.Commit();
        pasta = MakeTempFolder();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    struct Linha {
        std::string codigo, descricao, valor;
    };
    // Each line the engine stored, as the slip prints it: code, description and amount.
    std::vector<Linha> Linhas(const CasoTipo& c) {
        TSQLMGR q(db.Context());
        q.CommandText(std::string("select V.BDCODVER, TV.BDDESCVER, V.") + c.valor + " VALOR from " + c.verbas +
                          " V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER where V.BDCODCOL = 1 and V." + c.filtro,
                      CommandMode::Open);
        std::vector<Linha> out;
        for (q.First(); !q.Eof(); q.Next())
            out.push_back({std::to_string(q.FN("BDCODVER").AsInteger()), q.FN("BDDESCVER").AsString(),
                           q.FN("VALOR").AsCurrency().ToString(2)});
        return out;
    }

    std::filesystem::path pasta;
};

TEST_P(ReciboTiposFolha, TheSlipOfTheKindShowsTheLinesAndNetPayTheCalculationStored) {
    const CasoTipo& c = GetParam();
    c.calcula(db);
    const auto linhas = Linhas(c);
    ASSERT_GE(linhas.size(), 1u) << "the engine stored the calculation";

    FormDriver d(*Open<TfrRelatorioReciboFolha>());
    d.Pick("cbTipoFolha", c.tipo).Fill("edCODEMP", "1").Fill("edVias", "1");
    if (c.dataInicial)
        d.Fill("edREFFN", c.dataInicial).Fill("edRefPagamento", c.dataFinal);
    else
        d.Fill("edREFFN", c.competencia);
    d.Fill("edDiretorioExportacao", pasta.string());
    std::string tipo;
    for (char ch : ToUpper(c.tipo))
        if (ch != ' ') tipo += ch;
    const std::string mes(c.competencia);
    const auto arquivo = pasta / ("E00001_RECIBO" + tipo + "_" + mes + ".pdf");
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();

    const std::string texto = PdfText(arquivo);
    EXPECT_NE(texto.find("Ana Souza"), std::string::npos) << texto;
    EXPECT_NE(texto.find(std::string(c.tipo) + " - Competência: " + mes.substr(0, 2) + "/" + mes.substr(2)), std::string::npos) << texto;
    const size_t corpo = texto.find("Descrição");
    ASSERT_NE(corpo, std::string::npos) << texto;
    for (const Linha& l : linhas) {
        const size_t onde = texto.find("\n" + l.codigo + " ", corpo);
        ASSERT_NE(onde, std::string::npos) << l.codigo << "\n" << texto;
        const std::string linha = texto.substr(onde + 1, texto.find('\n', onde + 1) - onde - 1);
        EXPECT_NE(linha.find(l.descricao), std::string::npos) << linha;
        // Informative lines print their amount in parentheses.
        EXPECT_TRUE(linha.find(" " + l.valor) != std::string::npos || linha.find("(" + l.valor + ")") != std::string::npos)
            << linha;
    }
    const std::string liquido =
        db.QueryValue(std::string("select BDLIQUIDO from ") + c.cabecalho + " where BDCODEMP = 1 and BDCODCOL = 1")
            .AsCurrency()
            .ToString(2);
    EXPECT_NE(texto.find("R$ " + liquido), std::string::npos) << texto;
    TSQLMGR bases(db.Context());
    bases.CommandText(std::string("select ") + c.bases + " from " + c.cabecalho + " where BDCODEMP = 1 and BDCODCOL = 1",
                      CommandMode::Open);
    const size_t rodape = texto.find("Salário base");
    ASSERT_NE(rodape, std::string::npos) << texto;
    for (int i = 0; i < bases.FieldCount(); ++i) {
        const std::string base = bases.FN(bases.Column(i).name).AsCurrency().ToString(2);
        EXPECT_NE(texto.find(base, rodape), std::string::npos) << bases.Column(i).name << " " << base;
    }
}

// The filters of the run narrow a kind's rows as they narrow the normal payroll's.
TEST_F(ReciboTiposFolha, TheRunsFiltersNarrowTheRowsOfAKind) {
    auto bruno = FolhaNormalFixture::Colaborador(2, "5000,00");
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(bruno, TReferencia_VEK(202001));
        t.Commit();
    }
    for (const char* colaborador : {"BDCODCOL = 1", "BDCODCOL = 2"}) Calcula<TCalculo_13Salario>(db, 202612, {}, colaborador);
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL").AsInt32(), 2);
    TFiltrosReciboFolha f;
    f.tipoFolha = 4;
    f.competencia = 202612;
    f.modelo = "RECIBO FOLHA";
    const auto colaboradores = [&](int empresa) {
        std::set<int> out;
        const DbRows r = TConsultaReciboFolha::Executa(db.Context(), f, empresa);
        for (size_t i = 0; i < r.rows.size(); ++i) out.insert(r.At(i, "Codigo_Colaborador").AsInt32());
        return out;
    };
    EXPECT_EQ(colaboradores(1), (std::set<int>{1, 2}));
    EXPECT_EQ(colaboradores(0), (std::set<int>{1, 2})) << "no company: every company";
    EXPECT_TRUE(colaboradores(2).empty());
    f.colaboradores = {2};
    EXPECT_EQ(colaboradores(1), std::set<int>{2});
    f.colaboradores = {};
    f.classe = {99};
    EXPECT_TRUE(colaboradores(1).empty()) << "no contract of that class";
    f.classe = {};
    f.competencia = 202611;
    EXPECT_TRUE(colaboradores(1).empty()) << "another competence has no 13th salary";
    f.competencia = 202612;
    f.verbasInformativas = false;
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), f, 1);
    ASSERT_FALSE(r.rows.empty());
    for (size_t i = 0; i < r.rows.size(); ++i) EXPECT_LE(r.At(i, "Tipo_Codigo_Verba").AsInt32(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tipos, ReciboTiposFolha, ::testing::ValuesIn(kCasos), [](const auto& info) {
    return std::string(info.param.nome);
});

}  // namespace
}  // namespace pm::test
