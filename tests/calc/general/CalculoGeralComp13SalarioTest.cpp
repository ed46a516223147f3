// The general 13th-complement run over the demo company after December's variable pay changed:
// the complements the individual screen calculates, the stored ones passed over unless recalculated,
// a complement with no positive net named, and the deletion by its own filters with the eSocial
// exclusions of what it deletes.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeral13Salario.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_general_CalculoGeralComp13SalarioTest {
namespace {

constexpr int kDezembro = 202612;
constexpr int kComissoes = 10;
constexpr const char* kSucesso = "Cálculo geral finalizado com sucesso!";

class CalculoGeralComp13SalarioTest : public CalculoGeralTest {
protected:
    CalculoGeralComp13SalarioTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrCalculoGeralComp13Salario", "TfrCalculoGeral13Salario",
                                 "TfrCalculoIndividualComp13Salario"})
            Grant(tela, TPermissoes::Todas());
    }
    // The demo company in December with its 13th paid, then 1.200,00 more of commissions in
    // December's payroll for two employees: 100,00 more of averages for each.
    TDemoResumo DemoComVariavelDeDezembro() {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        demo_ = GeraDadosDemonstracao(t, {12, TReferencia_VEK(kDezembro)});
        t.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
        t.Commit();
        Executa13();
        for (int colaborador : Alterados()) {
            db.Execute("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (?, ?, ?) "
                       "matching (BDCODEMP, BDCODCOL, BDREFFN)",
                       {demo_.empresa, colaborador, kDezembro});
            const DbValue comissao =
                db.QueryValue("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? "
                              "and BDREFFN = ? and BDCODVER = ?",
                              {demo_.empresa, colaborador, kDezembro, kComissoes});
            db.Execute("update or insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                       "(?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER)",
                       {demo_.empresa, colaborador, kDezembro, kComissoes, comissao.AsCurrency() + M("1200,00")});
        }
        return demo_;
    }
    // The apprentice and the first employee of no special case of the demo.
    std::vector<int> Alterados() const {
        int comum = 1;
        while (std::set<int>{demo_.aprendiz, demo_.admitido, demo_.demitido, demo_.afastado, demo_.contribuinte}.count(comum))
            ++comum;
        return {std::min(comum, demo_.aprendiz), std::max(comum, demo_.aprendiz)};
    }
    // The notes of the run about the other employees with the year's 13th: nothing to complement.
    std::vector<std::string> SemDiferenca(const std::vector<int>& alterados) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& c : t.Query("select BDCODCOL from KPXF_EMP_T13SAL where BDCODEMP = ? and BDREF13 = ? order by "
                                      "BDCODCOL",
                                      {demo_.empresa, kDezembro})
                                 .rows)
            if (std::count(alterados.begin(), alterados.end(), c[0].AsInt32()) == 0) codigos.push_back(c[0].AsInt32());
        t.Commit();
        std::vector<std::string> notas;
        for (int codigo : codigos)
            notas.push_back("Colaborador " + std::to_string(codigo) + " - " + Nome(codigo) +
                            ": não há diferença de 13º salário a complementar.");
        return notas;
    }
    std::string Nome(int colaborador) {
        return db.QueryValue("select first 1 BDNOMCOL from KPX_EMP_TCOLCON_CAD where BDCODEMP = ? and BDCODCOL = ? and "
                             "BDREFCOL <= ? order by BDREFCOL desc",
                             {demo_.empresa, colaborador, kDezembro})
            .AsString();
    }
    // The run as a person runs it: its list of notes, then the success.
    void ExecutaComNotas(bool recalcula = false) {
        dialogs.ExpectList(SemDiferenca(Alterados()));
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        Executa(recalcula);
        dialogs.VerifyAllShown();
    }
    void Executa13() {
        auto* tela = dynamic_cast<TfrCalculoGeral13Salario*>(classes.CreateInstance("TfrCalculoGeral13Salario", app.get()));
        tela->Show();
        FormDriver d(*tela);
        Digita(d, std::to_string(demo_.empresa), "12/2026");
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        app->DestroyComponent(tela);
    }
    TfrCalculoGeralComp13Salario& Abre() {
        auto* form =
            dynamic_cast<TfrCalculoGeralComp13Salario*>(classes.CreateInstance("TfrCalculoGeralComp13Salario", app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralComp13Salario não abriu");
        form->Show();
        return *form;
    }
    void Executa(bool recalcula = false) {
        TfrCalculoGeralComp13Salario& tela = Abre();
        FormDriver d(tela);
        Digita(d, std::to_string(demo_.empresa), "2026");
        tela.ckRecalculaFolhas->SetChecked(recalcula);
        d.Click("spOK");
        app->DestroyComponent(&tela);
    }
    // The individual screen's net for the employee, calculated and left unsaved.
    std::string LiquidoIndividual(int colaborador) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualComp13Salario", app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(demo_.empresa)).Fill("edCODCOL", std::to_string(colaborador)).Fill("edREFFN", "2026");
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    // "colaborador:líquido" of the stored complements, in order of the employee.
    std::string Complementos() {
        const DbValue v = db.QueryValue("select list(BDCODCOL || ':' || cast(BDLIQUIDO as numeric(18,2)), ' ') from (select "
                                        "BDCODCOL, BDLIQUIDO from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDREF13 = ? order "
                                        "by BDCODCOL)",
                                        {demo_.empresa, kDezembro});
        return v.IsNull() ? std::string() : v.AsString();
    }
    int Exclusoes(const std::string& demonstrativo) {
        return db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDIDDEMONSTRATIVO = ?",
                             {kEvtS3000, demonstrativo})
            .AsInt32();
    }
    static std::string Demonstrativo(int colaborador) { return "C13202612" + std::to_string(colaborador); }
    static std::string Dinheiro(const std::string& caption) {
        std::string texto;
        for (char c : caption)
            if (c != '.') texto += c == ',' ? '.' : c;
        return texto;
    }

    TDemoResumo demo_;
};

TEST_F(CalculoGeralComp13SalarioTest, TheDemoCompanyAgreesWithTheIndividualScreen) {
    DemoComVariavelDeDezembro();
    std::string esperado;
    for (int colaborador : Alterados())
        esperado += (esperado.empty() ? "" : " ") + std::to_string(colaborador) + ":" + Dinheiro(LiquidoIndividual(colaborador));
    ASSERT_EQ(Complementos(), "") << "the individual screens saved nothing";
    ExecutaComNotas();
    // the others had no difference to pay: nothing stored for them
    EXPECT_EQ(Complementos(), esperado);
    EXPECT_THAT(db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoGeralComp13Salario' and "
                              "BDCODEMP = ?",
                              {demo_.empresa})
                    .AsString(),
                ::testing::StartsWith("Cálculo geral complemento de 13º salário\nColaborador(es): " +
                                      std::to_string(Alterados()[0]) + ", " + std::to_string(Alterados()[1]) +
                                      "\nAno: 2026"));
}

// A stored complement is passed over silently; "Recalcula folhas já gravadas no mês" calculates
// it again with what changed since.
TEST_F(CalculoGeralComp13SalarioTest, StoredComplementsAreRecalculatedOnlyWhenAsked) {
    DemoComVariavelDeDezembro();
    ExecutaComNotas();
    const std::string antes = Complementos();
    db.Execute("update KPXF_EMP_TVERBAFN set BDVALVFN = BDVALVFN + ? where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
               "and BDCODVER = ?",
               {M("1200,00"), demo_.empresa, Alterados()[0], kDezembro, kComissoes});
    for (bool recalcula : {false, true}) {
        SCOPED_TRACE(recalcula);
        // passed over silently: the notes are of the others alone
        ExecutaComNotas(recalcula);
        if (recalcula)
            EXPECT_NE(Complementos(), antes);
        else
            EXPECT_EQ(Complementos(), antes);
    }
}

// 12,00 more of December commissions, and the 13th paid stored without its INSS: the whole INSS
// falls on the 1,00 of difference, the net is negative and the run names the employee instead of
// leaving him out unsaid.
TEST_F(CalculoGeralComp13SalarioTest, AComplementWithoutPositiveNetIsReported) {
    DemoComVariavelDeDezembro();
    const int semInss = Alterados()[0], outro = Alterados()[1];
    db.Execute("update KPXF_EMP_TVERBAFN set BDVALVFN = BDVALVFN - ? where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
               "and BDCODVER = ?",
               {M("1188,00"), demo_.empresa, semInss, kDezembro, kComissoes});
    db.Execute("update KPXF_EMP_T13SAL set BDINSS13 = 0 where BDCODEMP = ? and BDCODCOL = ?", {demo_.empresa, semInss});
    std::vector<std::string> lista = SemDiferenca(Alterados());
    // told as every general run tells an employee its engine refused, under his company
    auto seis = [](int codigo) { std::string c = std::to_string(codigo); return std::string(6 - c.size(), '0') + c; };
    lista.insert(lista.begin(), "Erro no cálculo do complemento de 13º salário (o complemento do 13º salário tem líquido "
                                "de -35,90 e não será gravado). Empresa: 0000" + std::to_string(demo_.empresa) +
                                    ". Colaborador: " + seis(semInss) + " - " + Nome(semInss) + ".");
    lista.push_back("Cálculos não gravados (empresa/colaborador): " + std::to_string(demo_.empresa) + "/" +
                    std::to_string(semInss) + ".");
    dialogs.ExpectList(lista);
    Executa();
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), std::to_string(outro) + ":" + Dinheiro(LiquidoIndividual(outro)));
}

// Deleting one of the two alone: his complement goes and its accepted remuneration is excluded; the
// other one, outside the filter, keeps both.
TEST_F(CalculoGeralComp13SalarioTest, DeletionByItsFiltersWithTheExclusionsOfWhatItDeletes) {
    DemoComVariavelDeDezembro();
    ExecutaComNotas();
    int codigo = 900;
    for (int colaborador : Alterados()) {
        const std::string id = Demonstrativo(colaborador);
        db.Execute("update KPXF_EMP_TC13SAL set BDIDDEMONSTRATIVO = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {id, demo_.empresa, colaborador});
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", demo_.empresa}, {"BDCODIGO", ++codigo}, {"BDCODTIPO", kEvtS1200},
                                           {"BDCODCOL", colaborador}, {"BDSTATUS", kStatusEvtAceito},
                                           {"BDREFARQ", kDezembro}, {"BDRECIBO", "1.1.0000000000000000" + std::to_string(codigo)},
                                           {"BDIDDEMONSTRATIVO", id}});
    }
    TfrCalculoGeralComp13Salario& tela = Abre();
    tela.FPedeSenhaAdm = false;
    FormDriver d(tela);
    Digita(d, std::to_string(demo_.empresa), "2026");
    const int excluido = Alterados()[0], mantido = Alterados()[1];
    tela.SetMultiSelecao(tela.edCODCOL, {excluido});
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Complementos(), ::testing::StartsWith(std::to_string(mantido) + ":"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAC13 where BDCODEMP = ? and BDCODCOL = ?",
                            {demo_.empresa, excluido})
                  .AsInt32(),
              0);
    EXPECT_EQ(Exclusoes(Demonstrativo(excluido)), 1);
    EXPECT_EQ(Exclusoes(Demonstrativo(mantido)), 0);
    EXPECT_THAT(db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoGeralComp13Salario' and "
                              "BDTEXTO starting with 'Exclusão'")
                    .AsString(),
                ::testing::StartsWith("Exclusão geral complemento de 13º salário"));
    app->DestroyComponent(&tela);
}

}  // namespace
}  // namespace
}  // namespace pm::test
