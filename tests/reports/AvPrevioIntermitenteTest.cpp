// The remuneration an intermittent worker's notice is averaged from: the competence calculated on
// the spot (never saved) and at most twelve stored months before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/calculo_Fixture.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelAvPrevioIntermitente.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {
namespace local_reports_AvPrevioIntermitenteTest {
namespace {

constexpr const char* kTela = "TfrRelAvPrevioIntermitente";

// Worker 20 of company 1, intermittent (eSocial 111), paid 12,00 an hour, 8 hours a day, with a
// call from 02/03/2026 to 06/03/2026 paid on 10/03, and stored payrolls from 12/2024 to 02/2026,
// each paying 100,00 + the month's number (verba 90001) and deducting 10,00 (verba 90100).
class AvPrevioIntermitenteTest : public test::DbScreenTest {
protected:
    AvPrevioIntermitenteTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        test::EmpresaDeTeste(db, 1, "Eventos Praia");
        TColaboradorContrato c = test::FolhaNormalFixture::Colaborador(20, "12,00");
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = test::M("8");
        test::GravaColaborador(db, c);
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 1},
                                            {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                            {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6)},
                                            {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 10)}});
        // Every earning and deduction counts as intermittent remuneration here.
        db.Execute("update KPX_BASE_TVERBAS set BDREMINTERMVER = 'TRUE' where BDTIPOCODVER in (0, 1)");
        db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER) values (90100, "
                   "'Desconto teste', '9.999.9', 1) matching (BDCODVER)");
        int n = 0;
        for (int ref = 202412; ref <= 202602; ref = ref % 100 == 12 ? ref + 89 : ref + 1, ++n) {
            const TReferencia_VEK mes(ref);
            db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 100 + n}, {"BDREFFN", ref},
                                             {"BDDATAPGTOFN", mes.GetUltDiaToDate()}});
            for (auto [verba, valor] : {std::pair(90001, test::M("100") + Currency::FromInteger(ref % 100)),
                                        std::pair(90100, test::M("10"))})
                db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 100 + n}, {"BDREFFN", ref},
                                                 {"BDCODVER", verba}, {"BDVALVFN", valor}});
        }
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    static TfrRelAvPrevioIntermitente& Tela(FormDriver& d) { return dynamic_cast<TfrRelAvPrevioIntermitente&>(d.Form()); }
    static std::vector<std::pair<int, Currency>> Meses(FormDriver& d) {
        std::vector<std::pair<int, Currency>> out;
        const DbRows& m = Tela(d).FCDSDados;
        for (size_t i = 0; i < m.rows.size(); ++i) out.emplace_back(m.At(i, "BDREFFN").AsInt32(), m.At(i, "BDTOTMES").AsCurrency());
        return out;
    }
    int Armazenados() { return db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT where BDREFFN = 202603").AsInt32(); }
};

// 03/2026, calculated: 40 h x 12,00 = 480,00 + rest 92,31 + vacation 47,69 + third 15,90 + 13th
// 47,69 = 683,59, less INSS 47,69 and 13th INSS 3,58: 632,32. The fifteen stored months give the
// twelve newest, 03/2025 to 02/2026, each 100,00 + its month less 10,00.
TEST_F(AvPrevioIntermitenteTest, TheCalculatedMonthAndTwelveStoredOnesNothingSaved) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relatório de média de remuneração intermitente");
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    std::vector<std::pair<int, Currency>> esperado;
    for (int ref : {202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602})
        esperado.emplace_back(ref, test::M("90") + Currency::FromInteger(ref % 100));
    esperado.emplace_back(202603, test::M("632,32"));
    EXPECT_EQ(Meses(d), esperado);
    ASSERT_EQ(Tela(d).FCDSCol.rows.size(), 1u);
    EXPECT_EQ(Armazenados(), 0) << "the competence's calculation is never saved";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT").AsInt32(), 15) << "the stored months untouched";
}

// A month selection that names the employee twice still calculates his month once.
TEST_F(AvPrevioIntermitenteTest, ADuplicateMonthRowDoesNotDoubleTheMonth) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    DbRows mes;
    for (const char* c : {"BDCODEMP", "BDCODCOL", "BDINTERMITENTE", "BDNOMCOLUPPER", "BDNOMCOL", "BDDATAADMCOL", "BDDATARESCISAO"}) {
        DbColumn col;
        col.name = c;
        mes.columns.push_back(col);
    }
    for (int i = 0; i < 2; ++i) mes.rows.push_back({1, 20, "TRUE", "COLABORADOR 20", "Colaborador 20", DbValue(), DbValue()});
    Tela(d).MontaDados(DbRows{}, mes);
    EXPECT_EQ(Meses(d), (std::vector<std::pair<int, Currency>>{{202603, test::M("632,32")}}));
    EXPECT_EQ(Armazenados(), 0);
}

// Without an intermittent contract the employee is noted once, whichever selection names him.
TEST_F(AvPrevioIntermitenteTest, AnEmployeeWithoutAnIntermittentContractIsNotedOnce) {
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 101 where BDCODCOL = 20");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    dialogs.ExpectList({"Colaborador não possui contrato intermitente. Empresa 1, colaborador 20"});
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    TInconsistencias_VEK& notas = *Tela(d).Inconsistencias;
    ASSERT_EQ(notas.Count(), 1);
    EXPECT_EQ(notas.Items(0).texto, "Colaborador não possui contrato intermitente. Empresa 1, colaborador 20");
}

}  // namespace
}  // namespace
}  // namespace pm
