#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarIntermitente.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHACOMPINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"

namespace pm {
namespace local_platform_paycontrols_calculo_IntermitenteTest {
namespace {

using namespace test;
using namespace test::verba;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kDsrHorista = 32, kFeriasIntermitente = 33, kTercoIntermitente = 34, kDecimoIntermitente = 35;
constexpr int kInss13 = 302, kIrrf13 = 312, kFgts13 = 201;

// An intermittent worker (eSocial category 111) paid by the hour, with his calls of March 2026, run
// as the intermittent screen runs them: one call and its payment date at a time. March 2026 has 26
// working days and 5 Sundays: the rest on the hours is hours pay / 26 x 5.
struct Chamados : FolhaNormalFixture {
    void Intermitente(int codigo, const char* taxaHora, const char* horasDia = "8") {
        TColaboradorContrato c = Colaborador(codigo, taxaHora);
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = M(horasDia);
        Grava(c);
    }
    void Chamado(int colaborador, int contrato, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                 const TDateTime_VEK& pagamento, const char* horas = nullptr) {
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                            {"BDDATAINISERVTI", inicio}, {"BDDATAFIMSERVTI", fim},
                                            {"BDDATAPAGTI", pagamento}, {"BDHORASTI", horas ? DbValue(M(horas)) : DbValue()}});
    }

    std::unique_ptr<TCalculo_Intermitente> Calcula(int colaborador, int contrato, TDateTime_VEK pagamento = {}) {
        auto motor = TCalculo_Intermitente::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                   "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->FFiltroContrato = contrato;
        motor->FDataPgtoContrato = pagamento;
        TParCalculo par = ParametrosIndividual();
        par.wIntermitentes = 2;
        Seleciona(*motor, {colaborador}, par);
        motor->Execute();
        return motor;
    }

    // A raise of the hourly rate (an agreement's) entered after the call was paid, in force from 1/03.
    void Aumento(int codigo, const char* taxaHora) {
        TColaboradorContrato c = Colaborador(codigo, taxaHora);
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = M("8");
        c.dataAlteracao = Dia(1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202603));
        t.Commit();
    }

    // The complement of call `contrato` of March 2026 paid on `pagamento`, committed.
    std::unique_ptr<TCalculo_FolhaComplementarIntermitente> Complementa(int colaborador, int contrato,
                                                                       const TDateTime_VEK& pagamento) {
        auto motor = TCalculo_FolhaComplementarIntermitente::Create(db.Context(), nullptr, "dmRHEmpresaConsulta",
                                                                    "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->FRefFolhaNormal = 202603;
        motor->FDataPagFolhaComp = motor->FDataPagFolhaCompIni = motor->FDataPgtoContrato = pagamento;
        motor->FRefFolhaComp = pagamento.GetAnoMes();
        motor->FTipoFolhaComp = 3;
        motor->FCodigoAcConv = 1;
        motor->FRefApurImpostoADC = 202604;
        motor->FFiltroContrato = contrato;
        TParCalculo par;
        par.wFiltraRescisoes = 99;
        par.wFiltraSituacoes = 99;
        par.wRecalcula = true;
        TTabelasCalculo tabelasRun;
        const TReferencia_VEK ref(202603);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202603, 1, colaborador)
                               .NoPeriodo(ref.GetPriDiaToDate(), ref.GetUltDiaToDate()),
                           tabelasRun, par);
        motor->Execute();
        motor->CommitCalculo();
        return motor;
    }
    Currency VerbaComplemento(int contrato, const TDateTime_VEK& pagamento, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVFC), 0) from KPXF_EMP_TVERBAFCINT where BDCODEMP = 1 and "
                             "BDCODCOL = 20 and BDCODCONTTI = ? and BDREFFN = 202603 and BDREFFC = ? and BDCODVER = ?",
                             {contrato, pagamento.ToInt(), verba})
            .AsCurrency();
    }

    Currency Gravado(const char* coluna, int colaborador, int contrato) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAINT where BDCODEMP = 1 and "
                             "BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = 202603",
                             {colaborador, contrato})
            .AsCurrency();
    }
    Currency VerbaGravada(int colaborador, int contrato, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAINT where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDCODCONTTI = ? and BDREFFN = 202603 and BDCODVER = ?",
                             {colaborador, contrato, verba})
            .AsCurrency();
    }

    static Currency Valor(const TCalculo_Intermitente& motor, int verba) {
        const TVerbaCalc* v = motor.GetVerbasCalc().GetVerba(verba);
        return v ? v->valor : Currency();
    }

    static TDateTime_VEK Dia(int dia, int mes = 3) { return TDateTime_VEK::FromYmd(2026, mes, dia); }
};

class IntermitenteCalculo : public ::testing::Test, public Chamados {};

// 2026 tables: INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to the ceiling
// 8.475,55 (988,09); IRRF exempt to 2.428,80, 7,5 % (182,16), 15 % (394,16), 22,5 % (675,49),
// 27,5 % (908,73), simplified discount 607,20, reduction 312,89 up to 5.000,00, none above
// 7.350,00; minimum wage 1.621,00 (7,3682 an hour over 220 hours). Vacation, 13th: 1/12 of hours +
// rest; third: 1/3 of the vacation. 13th taxed apart.
TEST_F(IntermitenteCalculo, ACallPaysItsHoursRestVacationThirdAnd13thEachTaxedAsTheLawSays) {
    struct Caso {
        const char* nome;
        const char* taxa;
        const char* horasContrato;  // null: 5 days x the worker's 8 daily hours
        const char* horas, *dsr, *ferias, *terco, *decimo;
        const char* inss, *inss13, *fgts, *fgts13, *irrf, *liquido;
    };
    const Caso casos[] = {
        // 40 h x 12,00 = 480,00; rest 480/26x5 = 92,31; 1/12 of 572,31 = 47,69; third 15,90;
        // INSS 7,5 % of 635,90; 13th INSS 7,5 % of 47,69; FGTS 8 % of 635,90 and of 47,69
        {"5 dias de 8 horas", "12,00", nullptr, "480,00", "92,31", "47,69", "15,90", "47,69", "47,69", "3,58", "50,87",
         "3,82", "0,00", "632,32"},
        // below the minimum wage's hour: paid 7,3682 an hour, 40 h = 294,73
        {"abaixo do mínimo", "5,00", nullptr, "294,73", "56,68", "29,28", "9,76", "29,28", "29,28", "2,20", "31,24", "2,34",
         "0,00", "388,25"},
        // 60 h x 150,00 = 9.000,00; month 11.923,08 over the ceiling: INSS 988,09; legal base
        // 10.934,99 taxes 2.098,39, no reduction; the 13th 894,23 apart: INSS 67,07, no IRRF
        {"acima do teto", "150,00", "60", "9000,00", "1730,77", "894,23", "298,08", "894,23", "988,09", "67,07", "953,85",
         "71,54", "2098,39", "9663,76"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Chamados f;
        f.Intermitente(20, c.taxa);
        f.Chamado(20, 1, Dia(2), Dia(6), Dia(10), c.horasContrato);
        auto motor = f.Calcula(20, 1);
        ASSERT_THAT(f.inconsistencias.Textos(), IsEmpty());
        EXPECT_EQ(Valor(*motor, kSalarioHorista), M(c.horas));
        EXPECT_EQ(Valor(*motor, kDsrHorista), M(c.dsr));
        EXPECT_EQ(Valor(*motor, kFeriasIntermitente), M(c.ferias));
        EXPECT_EQ(Valor(*motor, kTercoIntermitente), M(c.terco));
        EXPECT_EQ(Valor(*motor, kDecimoIntermitente), M(c.decimo));
        EXPECT_EQ(Valor(*motor, kInss), M(c.inss));
        EXPECT_EQ(Valor(*motor, kInss13), M(c.inss13));
        EXPECT_EQ(Valor(*motor, kFgts), M(c.fgts));
        EXPECT_EQ(Valor(*motor, kFgts13), M(c.fgts13));
        EXPECT_EQ(Valor(*motor, kIrrf), M(c.irrf));
        EXPECT_EQ(Valor(*motor, kIrrf13), Currency());
        EXPECT_EQ(motor->GetIntCalc().liquido, M(c.liquido));
        EXPECT_EQ(Valor(*motor, kSalarioFamilia), Currency());

        motor->CommitCalculo();
        EXPECT_EQ(f.Gravado("BDINSSFN", 20, 1), M(c.inss));
        EXPECT_EQ(f.Gravado("BDLIQUIDO", 20, 1), M(c.liquido));
        EXPECT_EQ(f.VerbaGravada(20, 1, kDecimoIntermitente), M(c.decimo));
        EXPECT_EQ(f.db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHAINT").AsDate(), Dia(10));
    }
}

// Two calls of March paid on 10/03 and 31/03: the second's INSS on the competence's 9.538,46
// (ceiling, 988,09) less the first's 270,14; its IRRF on the payment month's income 9.538,46 less
// the INSS 988,09 = 8.550,37, taxing 1.442,62, less the first's nothing (its 10,76 reduced away);
// the 13th apart the same way: INSS on 715,38 = 53,65 less 17,88.
TEST_F(IntermitenteCalculo, TheSecondCallOfTheMonthWithholdsTheDifferenceOfTheSum) {
    Intermitente(20, "60,00");
    Chamado(20, 1, Dia(2), Dia(6), Dia(10), "40");
    Chamado(20, 2, Dia(16), Dia(27), Dia(31), "80");
    auto primeiro = Calcula(20, 1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Valor(*primeiro, kInss), M("270,14"));
    EXPECT_EQ(Valor(*primeiro, kInss13), M("17,88"));
    EXPECT_EQ(Valor(*primeiro, kIrrf), Currency());
    primeiro->CommitCalculo();

    auto segundo = Calcula(20, 2);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Valor(*segundo, kSalarioHorista), M("4800,00"));
    EXPECT_EQ(Valor(*segundo, kDsrHorista), M("923,08"));
    EXPECT_EQ(Valor(*segundo, kInss), M("717,95"));
    EXPECT_EQ(Valor(*segundo, kInss13), M("35,77"));
    EXPECT_EQ(Valor(*segundo, kIrrf), M("1442,62"));
    EXPECT_EQ(segundo->GetIntCalc().liquido, M("4639,55"));
    segundo->CommitCalculo();
    // each call in March's IR on rows of its own contract, its 13th apart
    const auto ficha = [&] {
        std::vector<std::string> linhas;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDCODCONTTI, BDTIPOCALCFIR, BDREFIRFIR, BDVALINSSFIR, BDVALIRFIR from "
                                      "KPXF_EMP_TFICHAIRRF where BDCODCOL = 20 order by BDCODCONTTI, BDTIPOCALCFIR")
                                  .rows)
            linhas.push_back(std::to_string(r[0].AsInt32()) + " " + std::to_string(r[1].AsInt32()) + " " +
                             std::to_string(r[2].AsInt32()) + " " + r[3].AsCurrency().ToString() + " " +
                             r[4].AsCurrency().ToString());
        return linhas;
    };
    EXPECT_THAT(ficha(), ElementsAre("1 0 202603 270,14 0,00", "1 10 202603 17,88 0,00", "2 0 202603 717,95 1.442,62",
                                     "2 10 202603 35,77 0,00"));

    // the first calculated again counts the second as stored, and the month's sum stays right
    auto deNovo = Calcula(20, 1);
    EXPECT_EQ(Valor(*deNovo, kInss), M("270,14")) << "the second already withheld up to the ceiling";
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHAINT"), 2);

    // paid on another month, the second's IRRF is the April income's alone: 6.358,97 less its
    // INSS 717,95 = 5.641,02 taxes 642,55 (27,5 %), reduced by 978,62 - 0,133145 x 6.358,97 = 131,95
    auto abril = Calcula(20, 2, Dia(6, 4));
    EXPECT_EQ(Valor(*abril, kInss), M("717,95"));
    EXPECT_EQ(Valor(*abril, kIrrf), M("510,60"));

    // the second call deleted takes its own rows and leaves the first's
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TKPXF_EMP_TFOLHAINTMGR::ExcluiCalc(t, kEmpresa, 20, 2, 202603));
    t.Commit();
    EXPECT_THAT(ficha(), ElementsAre("1 0 202603 270,14 0,00", "1 10 202603 17,88 0,00"));
}

// What keeps a call from being paid goes to the inconsistency list, and nothing is stored.
TEST_F(IntermitenteCalculo, ACallThatCannotBePaidIsRefusedWithItsReason) {
    Intermitente(20, "12,00");
    Chamado(20, 1, Dia(2, 4), Dia(6, 4), Dia(10, 4));
    struct Caso {
        int contrato;
        const char* texto;
    };
    for (const Caso& c : {Caso{7, "O contrato intermitente 7 não está cadastrado."},
                          Caso{1, "O contrato intermitente 1 não tem dias de serviço em 03/2026."}}) {
        SCOPED_TRACE(c.texto);
        inconsistencias.Clear();
        auto motor = Calcula(20, c.contrato);
        EXPECT_THAT(inconsistencias.Textos(), ElementsAre(HasSubstr(c.texto)));
        motor->CommitCalculo();
        EXPECT_EQ(Conta("KPXF_EMP_TFOLHAINT"), 0);
    }
}

// A call from 25/03 to 03/04 with 80 hours is paid in March by its 7 days there: 56 hours.
TEST_F(IntermitenteCalculo, ACallIntoTheNextMonthPaysInEachMonthItsDaysThere) {
    Intermitente(20, "12,00");
    Chamado(20, 1, Dia(25), Dia(3, 4), Dia(10, 4), "80");
    auto motor = Calcula(20, 1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TVerbaCalc* horas = motor->GetVerbasCalc().GetVerba(kSalarioHorista);
    ASSERT_NE(horas, nullptr);
    EXPECT_EQ(horas->referencia, M("56"));
    EXPECT_EQ(horas->valor, M("672,00"));
    EXPECT_EQ(motor->GetVerbasCalc().GetVerba(kFeriasIntermitente)->referencia, M("7"));
}

// A call is split over the worker's allocation as the normal payroll is, in the same commit: the
// hours entered per allocation record for the month (30 h for the first, 10 h for the second) give
// the salary 480,00 as 360,00 / 120,00; the rest (92,31) and the net (632,32) go by the records'
// own 70 % / 30 %: 64,62 / 27,69 and 442,62 / 189,70. Each call keeps its own rows: the second
// call calculated leaves the first's alone, and a call calculated again replaces only its own.
TEST_F(IntermitenteCalculo, ACallIsSplitOverTheAllocationByTheEntriesPerRecord) {
    Intermitente(20, "12,00");
    Chamado(20, 1, Dia(2), Dia(6), Dia(10));
    Chamado(20, 2, Dia(16), Dia(20), Dia(31));
    for (const auto& [ordem, percentual] : {std::pair{1, "70"}, std::pair{2, "30"}})
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 20}, {"BDORDEM", ordem},
                                       {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 2)}, {"BDCODCENTRO", 5},
                                       {"BDCODTPCC", ordem}, {"BDPERCFN", M(percentual)}});
    for (const auto& [ordem, horas] : {std::pair{1, "30"}, std::pair{2, "10"}})
        db.Insert("KPXF_EMP_TVERBAPREPFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 20}, {"BDREFERENCIA", 202603},
                                            {"BDORDEM", ordem}, {"BDCODVER", kSalarioHorista}, {"BDREFVPFN", M(horas)},
                                            {"BDCODTIPO", 1}});
    const auto Partes = [&](int contrato, const std::string& coluna, const std::string& tabela, std::optional<int> verba) {
        std::vector<std::string> partes;
        DbParams params{contrato};
        if (verba) params.emplace_back(*verba);
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDORDEM, " + coluna + " from " + tabela + " where BDCODEMP = 1 and BDCODCOL = 20 "
                                      "and BDCODCONTTI = ? and BDREFTOMADOR = 202603" +
                                          std::string(verba ? " and BDCODVER = ?" : "") + " order by BDORDEM",
                                      params)
                                  .rows)
            partes.push_back(r[0].AsString() + ": " + r[1].AsCurrency().ToString());
        return partes;
    };
    const auto Verba = [&](int contrato, int verba) {
        return Partes(contrato, "BDVALVFT", "KPXF_EMP_TVERBATOMINT", verba);
    };
    auto primeiro = Calcula(20, 1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    primeiro->CommitCalculo();
    EXPECT_THAT(Verba(1, kSalarioHorista), ElementsAre("1: 360,00", "2: 120,00"));
    EXPECT_THAT(Verba(1, kDsrHorista), ElementsAre("1: 64,62", "2: 27,69"));
    EXPECT_THAT(Partes(1, "BDLIQUIDO", "KPXF_EMP_TFOLHATOMINT", std::nullopt), ElementsAre("1: 442,62", "2: 189,70"));
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOFT from KPXF_EMP_TFOLHATOMINT where BDCODCONTTI = 1 and BDORDEM = 2").AsDate(),
              Dia(10));

    auto segundo = Calcula(20, 2);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    segundo->CommitCalculo();
    EXPECT_THAT(Verba(2, kSalarioHorista), ElementsAre("1: 360,00", "2: 120,00"));
    EXPECT_THAT(Verba(1, kSalarioHorista), ElementsAre("1: 360,00", "2: 120,00")) << "the first call's rows stay";

    // the second record's hours taken back: the first call again gives it all to the first record
    db.Execute("delete from KPXF_EMP_TVERBAPREPFN where BDORDEM = 2");
    auto deNovo = Calcula(20, 1);
    deNovo->CommitCalculo();
    EXPECT_THAT(Verba(1, kSalarioHorista), ElementsAre("1: 480,00", "2: 0,00"));
    EXPECT_THAT(Verba(2, kSalarioHorista), ElementsAre("1: 360,00", "2: 120,00"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMINT").AsInt32(), 4);
}

// The grid's items handed back (F5) give the call again as it was: its rest follows its pay once.
TEST_F(IntermitenteCalculo, ARecalculationFromTheGridPaysTheRestOnce) {
    Intermitente(20, "12,00");
    Chamado(20, 1, Dia(2), Dia(6), Dia(10));
    auto motor = Calcula(20, 1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    int descansos = 0;
    for (const TVerbaCalc& v : motor->GetVerbasCalc().Itens()) descansos += v.codigo == kDsrHorista;
    EXPECT_EQ(descansos, 1);
    EXPECT_EQ(Valor(*motor, kDsrHorista), M("92,31"));
    EXPECT_EQ(Valor(*motor, kFeriasIntermitente), M("47,69"));
    EXPECT_EQ(motor->GetIntCalc().liquido, M("632,32"));
}

// The call of 5 days of 8 hours at 12,00 paid on 10/03 (480,00 + rest 92,31 + vacation 47,69 +
// third 15,90 + 13th 47,69; INSS 47,69, its 13th's 3,58), complemented on 10/04 after an agreement
// raised the rate to 13,20 from 1/03: now 528,00 + rest 528/26x5 = 101,54, so the complement pays
// 48,00 and the rest on it 9,23; vacation 1/12 of 57,23 = 4,77, third 1,59, 13th 4,77. INSS of the
// competence on 635,90 + 63,59 = 699,49 at 7,5 % = 52,46, less 47,69: 4,77; the 13th's on 47,69 +
// 4,77 = 52,46: 3,93 less 3,58 = 0,35. FGTS 8 % of 63,59 = 5,09 and of 4,77 = 0,38. April's income
// 68,36 is exempt. Net 68,36 - 4,77 - 0,35 = 63,24.
TEST_F(IntermitenteCalculo, TheComplementOfACallAfterAnAgreementPaysTheDifferencesNextMonth) {
    Intermitente(20, "12,00");
    Chamado(20, 1, Dia(2), Dia(6), Dia(10));
    Calcula(20, 1)->CommitCalculo();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    Aumento(20, "13,20");

    const TDateTime_VEK pagamento = Dia(10, 4);
    auto motor = Complementa(20, 1, pagamento);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    struct Linha {
        int verba;
        const char* valor;
    };
    for (const Linha& l : {Linha{kSalarioHorista, "48,00"}, Linha{kDsrHorista, "9,23"}, Linha{kFeriasIntermitente, "4,77"},
                           Linha{kTercoIntermitente, "1,59"}, Linha{kDecimoIntermitente, "4,77"}, Linha{kInss, "4,77"},
                           Linha{kInss13, "0,35"}, Linha{kFgts, "5,09"}, Linha{kFgts13, "0,38"}, Linha{kIrrf, "0,00"}}) {
        SCOPED_TRACE(l.verba);
        EXPECT_EQ(VerbaComplemento(1, pagamento, l.verba), M(l.valor));
    }
    EXPECT_EQ(motor->GetLiquido(), M("63,24"));
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1").AsCurrency(), M("63,24"));
    EXPECT_EQ(db.QueryValue("select BDDATAPAGFC from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1").AsDate(), pagamento);
    EXPECT_EQ(db.QueryValue("select BDCODACCONV from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDDTACCONV from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1").AsDate(), Dia(1, 4));
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFCINT_DET"), Conta("KPXF_EMP_TVERBAFCINT"));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHACOMP"), 0) << "a call's complement is not a normal payroll's";
    // in April's IR on the call's contract, its 13th apart
    EXPECT_EQ(db.QueryValue("select list(BDTIPOCALCFIR || ':' || BDREFFIR || ':' || BDREFIRFIR || ':' || "
                            "cast(BDVALINSSFIR as numeric(18,2)), ' ') from (select * from KPXF_EMP_TFICHAIRRF where "
                            "BDCODCOL = 20 and BDCODCONTTI = 1 and BDTIPOCALCFIR in (1, 111) order by BDTIPOCALCFIR)")
                  .AsString(),
              "1:202603:202604:4.77 111:202603:202604:0.35");

    // a second complement of the same call, later, finds the differences paid
    auto outro = Complementa(20, 1, Dia(20, 4));
    EXPECT_EQ(VerbaComplemento(1, Dia(20, 4), kSalarioHorista), Currency());
    EXPECT_EQ(VerbaComplemento(1, Dia(20, 4), kInss), Currency());
    // deleted, the first complement takes its rows and leaves the second's and the call's own
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TKPXF_EMP_TFOLHACOMPINTMGR::ExcluiCalc(t, kEmpresa, 20, pagamento.ToInt(), 1, 202603));
    t.Commit();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCOL = 20 and BDDATAFIR = ?", {pagamento})
                  .AsInt32(),
              0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCOL = 20 and BDTIPOCALCFIR in (0, 10)")
                  .AsInt32(),
              2);
}

// A complement of a call that is not the worker's is refused with its reason, and nothing is stored.
TEST_F(IntermitenteCalculo, TheComplementOfAnUnknownCallIsRefused) {
    Intermitente(20, "12,00");
    Complementa(20, 9, Dia(10, 4));
    EXPECT_THAT(inconsistencias.Textos(), ElementsAre(HasSubstr("O contrato intermitente 9 não está cadastrado.")));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHACOMPINT"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm
