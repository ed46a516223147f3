// The slips of the 13th salary, its advance and complement, of the salary advance, of the loose
// payroll and of the complementary payrolls, each over a calculation its engine made and stored,
// printed from the screen and read back from the PDF.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo_FolhaAvulsaFixture.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace local_reports_ReciboTiposFolhaTest {
namespace {

// Has the payroll engines calculate and commit real rows, then compares what the screens print
// with what those rows hold, so the tests judge the printing and not the arithmetic. A table of
// cases describes each kind of payroll: the tables it is stored in, what the clerk types and how
// to calculate it. The parameterized tests run every case through the slip, the mirror and the
// slip procedure, while the others use the same fixture for filters, loose payrolls and grouped
// complements. A calculation must be committed before a screen is asked to print it. The constant
// is the verba code of the commissions stored by hand.
constexpr int kComissoes = 10;

// One calculation of employee 1 in the competence, as its individual screen runs and commits it;
// `ajusta` sets what the screen asks besides the competence.
template <class Motor>
void Calcula(TestDatabase& db, int referencia, const std::function<void(Motor&)>& ajusta = {},
             const std::vector<int64_t>& colaboradores = {1}) {
    // Both collectors are declared before the engine that receives them, so they are destroyed
    // after it.
    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
    auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
    const TReferencia_VEK mes(referencia);
    // The selection starts from the whole of company 1 and is narrowed by the list of employees,
    // which is employee 1 unless the caller says otherwise.
    TSelecaoCalculo selecao = TSelecaoCalculo::DaEmpresa(referencia, 1);
    selecao.colaboradores = colaboradores;
    // The period is the full month of the competence: 202603 runs from 01/03/2026 to 31/03/2026.
    motor->Select_Calc(selecao.NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()), tabelas, par);
    // The adjustments come after the selection and before Execute, so they are in place when the
    // calculation runs. An empty std::function throws when called, hence the test for callers that
    // adjust nothing.
    if (ajusta) ajusta(*motor);
    motor->Execute();
    motor->CommitCalculo();
}

// Employee 1's loose payroll of the type on the day, as its individual screen runs it: the period
// from the 1st of the month to the payroll's date.
void CalculaAvulsa(TestDatabase& db, int tipo, const TDateTime_VEK& dia) {
    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
    auto motor = TCalculo_FolhaAvulsa::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    // The type and the payment day distinguish this payroll from another loose one of the same
    // month, so both are set before the selection.
    motor->SetCodTCA(tipo);
    motor->SetDataPagto(dia);
    TParCalculo par;
    par.wFiltraRescisoes = par.wFiltraTransferencias = 99;
    par.wRecalcula = true;
    // The competence is taken from the day: 20/12/2026 gives 202612, with a period from 01/12 to
    // 20/12 rather than to the end of the month.
    motor->Select_Calc(TSelecaoCalculo::DoColaborador(dia.GetAnoMes(), 1, 1)
                           .NoPeriodo(TDateTime_VEK::FromYmd(dia.Year(), dia.Month(), 1), dia),
                       tabelas, par);
    motor->Execute();
    // A fatal assertion leaves only this helper, not the calling test; the commit is then skipped.
    // The first text is read only when the check fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(inconsistencias.Textos().empty()) << inconsistencias.Textos().front();
    motor->CommitCalculo();
}

// Employee 1's normal payroll of the month at 3.000,00 paid on its last day, then a raise to
// 3.300,00 from the 1st of `primeiro` entered afterwards.
void FolhaEAumento(TestDatabase& db, std::initializer_list<int> meses, int primeiro) {
    // The payrolls must be calculated before the raise is written. In the other order they would
    // already pay 3.300,00, and a later complement would find no difference of 300,00 to pay.
    for (int mes : meses)
        Calcula<TCalculo_FolhaNormal>(db, mes, [mes](TCalculo_FolhaNormal& m) {
            // The payment day is the last of each month, for example 28/02/2026 for 202602.
            m.SetDataPagamento(TReferencia_VEK(mes).GetUltDiaToDate());
        });
    auto ana = FolhaNormalFixture::Colaborador(1, "3300,00");
    ana.nome = "Ana Souza";
    ana.dataAlteracao = TReferencia_VEK(primeiro).GetPriDiaToDate();
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TEmployeeWriter(t).Write(ana, TReferencia_VEK(primeiro));
    // Committed here so that the complement's engine, which does its own reading, finds the raise.
    t.Commit();
}

// Employee 1's complement of the competence paid on the day, as its individual screen runs it.
void Complementa(TestDatabase& db, int mes, const TDateTime_VEK& pagamento) {
    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
    auto motor =
        TCalculo_FolhaComplementar::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    // Two competences are involved: the month being complemented and the month in which the
    // difference is paid. For February paid on 10/04/2026 they are 202602 and 202604.
    motor->FRefFolhaNormal = mes;
    motor->FDataPagFolhaComp = motor->FDataPagFolhaCompIni = pagamento;
    motor->FRefFolhaComp = pagamento.GetAnoMes();
    motor->FTipoFolhaComp = 1;
    TParCalculo par;
    par.wFiltraRescisoes = par.wFiltraSituacoes = 99;
    par.wRecalcula = true;
    const TReferencia_VEK ref(mes);
    // The selected period is that of the complemented month, not of the payment.
    motor->Select_Calc(
        TSelecaoCalculo::DoColaborador(mes, 1, 1).NoPeriodo(ref.GetPriDiaToDate(), ref.GetUltDiaToDate()), tabelas,
        par);
    motor->Execute();
    // As in CalculaAvulsa, a failure ends the helper before the commit, and the calling test goes
    // on without a stored complement.
    ASSERT_TRUE(inconsistencias.Textos().empty()) << inconsistencias.Textos().front();
    motor->CommitCalculo();
}

// A stored normal payroll of 2026 paying commissions, which the 13th salary averages.
void Comissao(TestDatabase& db, int mes, const char* valor) {
    // Inserted directly and without an engine: a header and a single commission line are all the
    // average needs. The month is a plain 1 to 12, so 11 becomes 202611.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes}});
    db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202600 + mes}, {"BDCODVER", kComissoes},
                                    {"BDVALVFN", M(valor)}});
}

// The table and column texts are pasted into SQL. Since valor and filtro are each prefixed with
// the alias "V.", valor must be a bare column name and filtro must begin with one. The competence
// stays in its typed form, MMYYYY, because the file name and the slip's heading are both derived
// from it.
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
    // The kinds of a period of days ask its first and last day instead of the competence; the
    // complement is of a competence paid in another ("Competência pagamento:").
    const char* dataInicial = nullptr;
    // Goes together with dataInicial, the only one tested before both are typed, so a case has to
    // give the two or neither.
    const char* dataFinal = nullptr;
    // Typed into the same field as dataFinal and after it; a case should therefore set one or the
    // other.
    const char* pagamento = nullptr;
    // What the slip's heading says it pays, when it is not the kind and the competence.
    const char* titulo = nullptr;
};

// The entries are filled by position, which is why a case that needs only a later member passes
// nullptr for those before it. The lambdas run inside each test against its own database, not when
// the table is built.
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
         // The commissions run from January to November only, 500,00 a month; December is left out
         // so that the complement's case can add it later.
         for (int mes = 1; mes <= 11; ++mes) Comissao(db, mes, "500,00");
         Calcula<TCalculo_13Salario>(db, 202612);
     }},
    {"Complemento13", "Complemento 13º salário", "122026", "KPXF_EMP_TVERBAC13", "BDVALVC13", "BDREF13 = 202612", "KPXF_EMP_TC13SAL", "BDSALBASEC13, BDBINSSC13, BDBFGTSC13, BDFGTSC13, BDBIRRFC13",
     [](TestDatabase& db) {
         // The order creates the difference. The 13th salary is calculated on commissions of
         // 5.500,00 in total; December's 1.700,00 arrives afterwards and raises them to 7.200,00,
         // which leaves something for the complement to pay. With December stored first, both
         // calculations would see the same commissions.
         for (int mes = 1; mes <= 11; ++mes) Comissao(db, mes, "500,00");
         Calcula<TCalculo_13Salario>(db, 202612);
         Comissao(db, 12, "1700,00");
         Calcula<TCalculo_Complemento13Salario>(db, 202612);
     }},
    {"AdiantamentoSalarial", "Adiantamento salarial", "032026", "KPXF_EMP_TVERBAAD", "BDVALVAD", "BDDATAAD = '2026-03-15'", "KPXF_EMP_TADSAL", "BDSALBASEAD",
     [](TestDatabase& db) {
         // The advance is stored under the day it is paid, 15/03/2026, while the clerk asks for
         // the period from 01/03 to 31/03 that contains it.
         const TDateTime_VEK dia = TDateTime_VEK::FromYmd(2026, 3, 15);
         Calcula<TCalculo_AdiantamentoSalario>(db, 202603, [&](TCalculo_AdiantamentoSalario& m) {
             m.SetDataAd(dia);
             m.SetDataAdContr(dia);
             m.SetFormaAd(0);
             m.SetValorAd(M("40"));
         });
     },
     "01032026", "31032026"},
    {"FolhaAvulsa", "Folha avulsa", "122026", "KPXF_EMP_TVERBAFA", "BDVALVFA", "BDDATAFA = '2026-12-20'", "KPXF_EMP_TFOLHAAVULSA", "BDSALBASEFA, BDBINSSFA, BDBFGTSFA, BDFGTSFA, BDBIRRFFA",
     [](TestDatabase& db) {
         // The type has to be registered before the entry is made, and the entry before the
         // calculation. All of them use the same day, which the filter then looks for.
         const TDateTime_VEK dia = TDateTime_VEK::FromYmd(2026, 12, 20);
         avulsa::Cadastra(db);
         avulsa::LancaAvulsa(db, 1, avulsa::kTipoGratificacao, avulsa::kGratificacao, "2000,00", dia);
         CalculaAvulsa(db, avulsa::kTipoGratificacao, dia);
     },
     "01122026", "31122026", nullptr, "Folha avulsa - Gratificação - Competência: 12/2026"},
    // The raise of 300,00 from 02/2026 paid on 10/04/2026: the slip is of February's payroll.
    {"FolhaComplementar", "Folha complementar", "022026", "KPXF_EMP_TVERBAFC", "BDVALVFC", "BDREFFN = 202602", "KPXF_EMP_TFOLHACOMP", "BDSALBASEFC, BDBINSSFC, BDBFGTSFC, BDFGTSFC, BDBIRRFFC",
     [](TestDatabase& db) {
         // The payroll at the old salary and the raise come first, as the complement pays what
         // lies between them.
         FolhaEAumento(db, {202602}, 202602);
         Complementa(db, 202602, TDateTime_VEK::FromYmd(2026, 4, 10));
     },
     nullptr, nullptr, "042026"},
};

// GoogleTest calls this to name the parameter in its messages; without it the struct would be
// shown as raw bytes.
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.tipo; }

// Serves TEST_P and TEST_F alike. A test written with TEST_F has no parameter, so it must not call
// GetParam.
class ReciboTiposFolha : public DbScreenTest, public ::testing::WithParamInterface<CasoTipo> {
protected:
    ReciboTiposFolha() : DbScreenTest(TestDatabase::Content::Seeded) {
        Grant("TfrRelatorioReciboFolha", TPermissoes::Todas());
        Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
    }
    void SetUp() override {
        // The company and the employee's record are in force from 202001, well before the 2026
        // competences that are calculated.
        db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão Quente"}});
        RegistroGPS(db, 1);
        auto ana = FolhaNormalFixture::Colaborador(1, "3000,00");
        // The name is set explicitly because the tests look for it in the text of the PDF.
        ana.nome = "Ana Souza";
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(ana, TReferencia_VEK(202001));
        // The engines read through their own transactions, so the employee has to be committed
        // before a test calculates anything.
        t.Commit();
        pasta = MakeTempFolder();
    }
    // Each test gets a folder of its own, removed here, so an exported file found there was
    // written by that test.
    void TearDown() override { std::filesystem::remove_all(pasta); }

    struct Linha {
        std::string codigo, descricao, valor;
    };
    // Each line the engine stored, as the slip prints it: code, description and amount.
    std::vector<Linha> Linhas(const CasoTipo& c) {
        TSQLMGR q(db.Context());
        // The verba's own table supplies the description. No order is asked for, because the tests
        // look each line up in the text by itself.
        q.CommandText(std::string("select V.BDCODVER, TV.BDDESCVER, V.") + c.valor + " VALOR from " + c.verbas +
                          " V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER where V.BDCODCOL = 1 and V." + c.filtro,
                      CommandMode::Open);
        std::vector<Linha> out;
        // Amounts are turned into text with two decimals, the form in which they are searched for
        // in the PDF.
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
    // Without this a calculation that stored nothing would let the loop over the lines pass
    // without comparing anything.
    ASSERT_GE(linhas.size(), 1u) << "the engine stored the calculation";

    FormDriver d(*Open<TfrRelatorioReciboFolha>());
    // The kind is picked before the dates, since it decides what the two period fields ask for.
    d.Pick("cbTipoFolha", c.tipo).Fill("edCODEMP", "1").Fill("edVias", "1");
    // A kind of days types its first and last day; the others type the competence alone, and the
    // complement adds its payment month in the second field.
    if (c.dataInicial)
        d.Fill("edREFFN", c.dataInicial).Fill("edRefPagamento", c.dataFinal);
    else
        d.Fill("edREFFN", c.competencia);
    if (c.pagamento) d.Fill("edRefPagamento", c.pagamento);
    d.Fill("edDiretorioExportacao", pasta.string());
    std::string tipo;
    // The file name uses the kind in upper case without blanks, so "Folha avulsa" becomes
    // FOLHAAVULSA. Only the ASCII blank is dropped, which leaves the bytes of accented letters
    // untouched.
    for (char ch : ToUpper(c.tipo))
        if (ch != ' ') tipo += ch;
    const std::string mes(c.competencia);
    // The month is the competence even for the complement: February's difference paid in April is
    // saved under 022026.
    const auto arquivo = pasta / ("E00001_RECIBO" + tipo + "_" + mes + ".pdf");
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();

    const std::string texto = PdfText(arquivo);
    EXPECT_NE(texto.find("Ana Souza"), std::string::npos) << texto;
    // A case's own heading wins; otherwise the typed competence is split, "072026" becoming
    // "07/2026".
    const std::string titulo =
        c.titulo ? std::string(c.titulo) : std::string(c.tipo) + " - Competência: " + mes.substr(0, 2) + "/" + mes.substr(2);
    EXPECT_NE(texto.find(titulo), std::string::npos) << texto;
    // The search for lines starts at the column heading, so text in the slip's head cannot be
    // taken for a line.
    const size_t corpo = texto.find("Descrição");
    ASSERT_NE(corpo, std::string::npos) << texto;
    for (const Linha& l : linhas) {
        // The line break before the code and the blank after it tie the match to the start of a
        // printed line. Verba 10 is therefore not found inside 100 or inside an amount.
        const size_t onde = texto.find("\n" + l.codigo + " ", corpo);
        ASSERT_NE(onde, std::string::npos) << l.codigo << "\n" << texto;
        // Only this one printed line is examined, so an amount that belongs to another verba does
        // not count. The blank or parenthesis required before the amount keeps 500,00 from
        // matching inside 1.500,00.
        const std::string linha = texto.substr(onde + 1, texto.find('\n', onde + 1) - onde - 1);
        EXPECT_NE(linha.find(l.descricao), std::string::npos) << linha;
        // Informative lines print their amount in parentheses.
        EXPECT_TRUE(linha.find(" " + l.valor) != std::string::npos || linha.find("(" + l.valor + ")") != std::string::npos)
            << linha;
    }
    // The net comes from the calculation's header row and not from adding up the lines, so the
    // slip is held to what the engine stored.
    const std::string liquido =
        db.QueryValue(std::string("select BDLIQUIDO from ") + c.cabecalho + " where BDCODEMP = 1 and BDCODCOL = 1")
            .AsCurrency()
            .ToString(2);
    EXPECT_NE(texto.find("R$ " + liquido), std::string::npos) << texto;
    TSQLMGR bases(db.Context());
    bases.CommandText(std::string("select ") + c.bases + " from " + c.cabecalho + " where BDCODEMP = 1 and BDCODCOL = 1",
                      CommandMode::Open);
    // The bases are looked for from this label on; the same figure among the verbas above would
    // prove nothing about the foot.
    const size_t rodape = texto.find("Salário base");
    ASSERT_NE(rodape, std::string::npos) << texto;
    // The loop follows the columns of the query, so a base added to a case's list is checked
    // without further code.
    for (int i = 0; i < bases.FieldCount(); ++i) {
        const std::string base = bases.FN(bases.Column(i).name).AsCurrency().ToString(2);
        EXPECT_NE(texto.find(base, rodape), std::string::npos) << bases.Column(i).name << " " << base;
    }
}

// The mirror of the kind over the same stored calculation: each verba with its amount, the net pay
// and the summary's totals of the stored rows.
TEST_P(ReciboTiposFolha, TheMirrorOfTheKindShowsTheLinesAndNetPayTheCalculationStored) {
    const CasoTipo& c = GetParam();
    c.calcula(db);
    const auto linhas = Linhas(c);
    ASSERT_GE(linhas.size(), 1u) << "the engine stored the calculation";
    // The pointer is kept because the title and the summary's dataset are read from the screen
    // after the export.
    auto* tela = Open<TfrRelatorioEspelhoResumoFolha>();
    FormDriver d(*tela);
    d.Pick("cbTipoFolha", c.tipo).Fill("edCODEMP", "1");
    if (c.dataInicial)
        d.Fill("edREFFN", c.dataInicial).Fill("edRefPagamento", c.dataFinal);
    else
        d.Fill("edREFFN", c.competencia);
    if (c.pagamento) d.Fill("edRefPagamento", c.pagamento);
    d.Fill("edDiretorioExportacao", pasta.string());
    // Unlike the slip's file, the mirror's has a fixed name with neither kind nor competence in
    // it.
    const auto arquivo = pasta / "Espelho e resumo da folha.pdf";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const std::string texto = PdfText(arquivo);
    EXPECT_NE(texto.find("1 - Ana Souza"), std::string::npos) << texto;
    EXPECT_NE(texto.find(tela->getTituloRelatorio()), std::string::npos) << texto;
    const size_t corpo = texto.find("Descrição");
    ASSERT_NE(corpo, std::string::npos) << texto;
    for (const Linha& l : linhas) {
        // The mirror's lines are located by description and not by code, again only after the
        // column heading.
        const size_t onde = texto.find(l.descricao, corpo);
        ASSERT_NE(onde, std::string::npos) << l.descricao << "\n" << texto;
        const std::string linha = texto.substr(onde, texto.find('\n', onde) - onde);
        EXPECT_TRUE(linha.find(" " + l.valor) != std::string::npos || linha.find("(" + l.valor + ")") != std::string::npos)
            << linha;
    }
    const Currency liquido =
        db.QueryValue(std::string("select BDLIQUIDO from ") + c.cabecalho + " where BDCODEMP = 1 and BDCODCOL = 1").AsCurrency();
    // The net is compared within the line of its label, so an equal amount elsewhere in the mirror
    // is not accepted.
    const size_t rotulo = texto.find("Líquido:");
    ASSERT_NE(rotulo, std::string::npos);
    EXPECT_NE(texto.substr(rotulo, texto.find('\n', rotulo) - rotulo).find(liquido.ToString(2)), std::string::npos);
    const DbRows& totais = tela->Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    // The run covers a single company, so its summary has to be a single row.
    ASSERT_EQ(totais.rows.size(), 1u);
    EXPECT_EQ(totais.At(0, "Total_Liquido").AsCurrency(), liquido);
    // With the net already matched above, this also ties the earnings and deductions to it; a line
    // summed on the wrong side would break the difference.
    EXPECT_EQ(totais.At(0, "Total_Proventos").AsCurrency() - totais.At(0, "Total_Descontos").AsCurrency(), liquido);
}

// The kind's slip procedure over the stored calculation, the company and the employee its first
// and last arguments (null: every one).
const char* ProcedimentoDoTipo(const std::string& nome) {
    // Keyed by the short name of each case, so a kind added to kCasos needs an entry here as well,
    // or at() throws std::out_of_range. Every call keeps exactly two markers, because the caller
    // binds just the company and the employee.
    static const std::map<std::string, const char*> chamadas = {
        {"Adiantamento13", "KPX_SP_REL_RECIBO_AD13(?, 202607, null, null, null, ?)"},
        {"DecimoTerceiro", "KPX_SP_REL_RECIBO_13SAL(?, 202612, null, null, ?)"},
        {"Complemento13", "KPX_SP_REL_RECIBO_C13SAL(?, 202612, null, null, ?)"},
        {"AdiantamentoSalarial",
         "KPX_SP_REL_RECIBO_ADIANTAMENTO(?, date '2026-03-01', date '2026-03-31', null, null, ?)"},
        {"FolhaAvulsa", "KPX_SP_REL_RECIBO_FOLHA_AVULSA(?, null, date '2026-12-01', date '2026-12-31', null, null, ?)"},
        {"FolhaComplementar", "KPX_SP_REL_RECIBO_FOLCOMP(?, 202602, 0, null, null, 0, ?)"},
    };
    return chamadas.at(nome);
}

// One person's rows of a kind, given company and employee, are the rows the company's whole run
// gives for that person, every column alike.
TEST_P(ReciboTiposFolha, OnePersonsRowsOfAKindAreTheCompanysRowsOfThatPerson) {
    const CasoTipo& c = GetParam();
    c.calcula(db);
    const auto linhas = [&](const DbValue& empresa, const DbValue& colaborador) {
        Transaction t(db.Context().Connection(), db.Context().ReadOptions());
        const DbRows r = t.Query(std::string("select * from ") + ProcedimentoDoTipo(c.nome), {empresa, colaborador});
        // A multiset ignores the order of the rows but keeps repetitions, so a row returned twice
        // still counts as a difference.
        std::multiset<std::string> out;
        for (const DbRow& row : r.rows) {
            std::string chave;
            // A null is written out so that it differs from an empty text, and the bar after each
            // value keeps "1" and "23" from looking like "12" and "3".
            for (const DbValue& v : row) chave += (v.IsNull() ? std::string("<null>") : v.AsString()) + "|";
            out.insert(chave);
        }
        return out;
    };
    const DbValue nenhum;
    // The database holds only employee 1, so the whole company's rows are also the expected rows
    // of that person.
    const auto todos = linhas(DbValue(1), nenhum);
    // An empty set would equal another empty set, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(todos.empty()) << "the engine stored the calculation";
    EXPECT_EQ(linhas(DbValue(1), DbValue(1)), todos);
    EXPECT_EQ(linhas(DbValue(0), DbValue(1)), todos) << "no company: every company";
    EXPECT_EQ(linhas(nenhum, DbValue(1)), todos) << "no company: every company";
    EXPECT_TRUE(linhas(DbValue(1), DbValue(2)).empty()) << "another employee";
    EXPECT_TRUE(linhas(DbValue(2), DbValue(1)).empty()) << "another company";
}

// The filters of the run narrow a kind's rows as they narrow the normal payroll's.
TEST_F(ReciboTiposFolha, TheRunsFiltersNarrowTheRowsOfAKind) {
    auto bruno = FolhaNormalFixture::Colaborador(2, "5000,00");
    {
        // The inner block ends the writing transaction before the engines start.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(bruno, TReferencia_VEK(202001));
        t.Commit();
    }
    // One run per employee, each committing its own 13th salary; the count below confirms that
    // both were stored.
    for (int colaborador : {1, 2}) Calcula<TCalculo_13Salario>(db, 202612, {}, {colaborador});
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL").AsInt32(), 2);
    TFiltrosReciboFolha f;
    f.tipoFolha = 4;
    f.competencia = 202612;
    f.modelo = "RECIBO FOLHA";
    // The filters are captured by reference, so each change made to f between the checks applies
    // to the next call. The set reduces an employee's many lines to one entry.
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
    // Each filter is put back before the next is tried, so an empty result can only come from the
    // one under test.
    f.colaboradores = {};
    f.classe = {99};
    EXPECT_TRUE(colaboradores(1).empty()) << "no contract of that class";
    f.classe = {};
    f.competencia = 202611;
    EXPECT_TRUE(colaboradores(1).empty()) << "another competence has no 13th salary";
    f.competencia = 202612;
    // Leaving out the informative verbas must keep the earnings and deductions, types 0 and 1. The
    // rows are first required to exist, as the loop would pass on none.
    f.verbasInformativas = false;
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), f, 1);
    ASSERT_FALSE(r.rows.empty());
    for (size_t i = 0; i < r.rows.size(); ++i) EXPECT_LE(r.At(i, "Tipo_Codigo_Verba").AsInt32(), 1);
}

// The slips of one run printed to a PDF and read back.
std::string ImprimeRecibos(FormDriver& d, ScriptedDialogs& dialogs, const std::filesystem::path& arquivo) {
    // The screen chooses the file name and the whole message is compared, so the caller has to
    // pass exactly the path the screen will produce. The folder is taken from that path.
    d.Fill("edDiretorioExportacao", arquivo.parent_path().string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    return PdfText(arquivo);
}

size_t Conta(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    // The search resumes one byte after each hit, so overlapping occurrences would be counted too.
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// Two loose payrolls of one month are two slips, each with its own net pay; "Tipo folha avulsa:"
// keeps the types typed.
TEST_F(ReciboTiposFolha, EachLoosePayrollOfTheMonthIsASlipOfItsOwn) {
    avulsa::Cadastra(db);
    const TDateTime_VEK dia10 = TDateTime_VEK::FromYmd(2026, 12, 10), dia20 = TDateTime_VEK::FromYmd(2026, 12, 20);
    avulsa::LancaAvulsa(db, 1, avulsa::kTipoGratificacao, avulsa::kGratificacao, "2000,00", dia10);
    avulsa::LancaAvulsa(db, 1, avulsa::kTipoPLR, avulsa::kPLR, "5000,00", dia20);
    // Calculated separately, each on its own day and type, because one run of the engine handles a
    // single loose payroll.
    CalculaAvulsa(db, avulsa::kTipoGratificacao, dia10);
    CalculaAvulsa(db, avulsa::kTipoPLR, dia20);
    // The type has to be part of the query: the employee now has two rows in the table, each with
    // its own net.
    const auto liquido = [&](int tipo) {
        return db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = ?", {tipo})
            .AsCurrency()
            .ToString(2);
    };

    FormDriver d(*Open<TfrRelatorioReciboFolha>());
    d.Pick("cbTipoFolha", "Folha avulsa").Fill("edCODEMP", "1").Fill("edREFFN", "01122026").Fill("edRefPagamento", "31122026");
    const std::string todos = ImprimeRecibos(d, dialogs, pasta / "E00001_RECIBOFOLHAAVULSA_122026.pdf");
    // The mark of a first sheet appears once per slip, however many sheets it takes, so counting
    // it counts the slips.
    EXPECT_EQ(Conta(todos, "Via 1 de 1 - folha 1"), 2u) << todos;
    EXPECT_NE(todos.find("Folha avulsa - Gratificação - Competência: 12/2026"), std::string::npos) << todos;
    EXPECT_NE(todos.find("Folha avulsa - Participação nos lucros - Competência: 12/2026"), std::string::npos) << todos;
    EXPECT_NE(todos.find("R$ " + liquido(avulsa::kTipoGratificacao)), std::string::npos) << todos;
    EXPECT_NE(todos.find("R$ " + liquido(avulsa::kTipoPLR)), std::string::npos) << todos;

    // The second run produces the same file name; with the first file gone, the text read next can
    // only be the new one.
    std::filesystem::remove(pasta / "E00001_RECIBOFOLHAAVULSA_122026.pdf");
    d.Fill("edCODTCA", "2");
    const std::string plr = ImprimeRecibos(d, dialogs, pasta / "E00001_RECIBOFOLHAAVULSA_122026.pdf");
    EXPECT_EQ(Conta(plr, "Via 1 de 1 - folha 1"), 1u) << plr;
    EXPECT_NE(plr.find("Participação nos lucros - Competência"), std::string::npos) << plr;
    EXPECT_EQ(plr.find("Gratificação"), std::string::npos) << plr;
}

// The complements of January and February paid on one day print as one slip with the grouped
// competences, every line of both and their summed net pay; the payment day is required.
TEST_F(ReciboTiposFolha, TheGroupedComplementaryPayrollIsOneSlipOfThePaymentDay) {
    // Both months are paid at the old salary and the raise goes back to January, so each of them
    // has a difference to complement.
    FolhaEAumento(db, {202601, 202602}, 202601);
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
    Complementa(db, 202601, pagamento);
    Complementa(db, 202602, pagamento);
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP where BDCODCOL = 1").AsInt32(), 2);
    // BDREFFC holds the payment day written as a number, 20260410 for 10/04/2026; the sum over
    // that day joins the two competences.
    const Currency liquido =
        db.QueryValue("select sum(BDLIQUIDO) from KPXF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFC = 20260410").AsCurrency();
    // Counted over both months, to be compared at the end with the rows behind the slip. A verba
    // paid in January and in February counts twice, since grouping must not merge their lines.
    const int linhas = db.QueryValue("select count(*) from KPXF_EMP_TVERBAFC where BDCODCOL = 1").AsInt32();

    auto* tela = Open<TfrRelatorioReciboFolha>();
    FormDriver d(*tela);
    d.Pick("cbTipoFolha", "Folha complementar (valores agrupados)").Fill("edCODEMP", "1");
    // This kind is found by its payment day alone, so the export is refused while that is empty,
    // even though the company is typed.
    dialogs.Expect(TMsgDlgType::mtWarning, "Data não informada!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();

    d.Fill("edRefPagamento", "10042026");
    // The parentheses of the kind stay in the name while the blanks go, and the month is that of
    // the payment, 04/2026, because the slip covers more than one competence.
    const std::string texto =
        ImprimeRecibos(d, dialogs, pasta / "E00001_RECIBOFOLHACOMPLEMENTAR(VALORESAGRUPADOS)_042026.pdf");
    EXPECT_EQ(Conta(texto, "Via 1 de 1 - folha 1"), 1u) << texto;
    EXPECT_NE(texto.find("Folha complementar (valores agrupados) - Competência: De 01/2026 à 02/2026"), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("R$ " + liquido.ToString(2)), std::string::npos) << texto;
    // Every line of both months, each month's once.
    EXPECT_EQ(tela->LinhasRecibo().rows.size(), static_cast<size_t>(linhas));
}

// The short name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores. It must therefore be unique and free of the accents and blanks found in the
// combo's text.
INSTANTIATE_TEST_SUITE_P(Tipos, ReciboTiposFolha, ::testing::ValuesIn(kCasos), [](const auto& info) {
    return std::string(info.param.nome);
});

}  // namespace
}  // namespace
}  // namespace pm::test
