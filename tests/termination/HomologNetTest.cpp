// The HomologNet export of the terminations of 03/2026 as the clerk runs it, and its consult:
// company 1 "Metalúrgica Aurora" with three dismissals in March (and one in February), company 2
// "Rui Prado" registered with an 11-digit CPF, which the ministry does not take as employer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeNodes.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TBaixaTarefa.h"
#include "support/DbScreenTest.h"
#include "termination/TerminationUnits.h"

namespace pm {
namespace local_termination_HomologNetTest {
namespace {

using ::testing::ElementsAre;

constexpr const char* kTela = "TfrProcessoExportacaoHomologNet";
constexpr const char* kConsulta = "TfrConsultaExportacaoHomologNet";
TDateTime_VEK D(int y, int m, int d) { return TDateTime_VEK::FromYmd(y, m, d); }

class HomologNetTest : public test::DbScreenTest {
protected:
    HomologNetTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Empresa(1, "Metalúrgica Aurora", "11222333000181");
        Empresa(2, "Rui Prado", "52998224725");
        db.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 1}, {"BDDESCPRES", "Dispensa sem justa causa"}, {"BDTIPOMOV", 0}});
        db.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 9}, {"BDDESCPRES", "Transferência"}, {"BDTIPOMOV", 1}});
        Demitido(1, 1, "Ana Reis", D(2019, 1, 10), D(2026, 3, 15));
        Demitido(1, 2, "Bruno Lima", D(2025, 3, 16), D(2026, 3, 15));
        Demitido(1, 3, "Carla Dias", D(2025, 3, 15), D(2026, 3, 15));
        Demitido(1, 4, "Davi Costa", D(2020, 5, 4), D(2026, 2, 10));
        Demitido(1, 5, "Elisa Nunes", D(2020, 5, 4), D(2026, 3, 20), 9);  // a transfer, no dismissal
        Colaborador(1, 6, "Fábio Alves", D(2020, 5, 4));
        Demitido(2, 1, "João Prado", D(2020, 1, 2), D(2026, 3, 31));
    }

    void Empresa(int codigo, const char* nome, const char* cnpj) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", cnpj}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 201901}, {"BDNOMEMP", nome}});
    }
    void Colaborador(int empresa, int codigo, const char* nome, TDateTime_VEK admissao) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCPFCOL", "52998224725"}, {"BDDATAADMCOL", admissao}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDNOMCOL", nome}});
    }
    void Demitido(int empresa, int codigo, const char* nome, TDateTime_VEK admissao, TDateTime_VEK rescisao, int motivo = 1) {
        Colaborador(empresa, codigo, nome, admissao);
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCODPRES", motivo}, {"BDDATARESCISAO", rescisao},
                                         {"BDREFRESCISAO", rescisao.GetAnoMes()}});
    }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    std::vector<std::string> Baixas(int empresa, int competencia) {
        std::vector<std::string> linhas;
        for (const TBaixaTarefaRegistro& b : TBaixaTarefa::Consulta(*host.Db(), empresa, competencia))
            linhas.push_back(std::string(1, b.tipo) + " " + b.classe + " " + std::to_string(b.obrigacao) + " " + b.data.ToString());
        return linhas;
    }
    std::vector<std::string> Exportados() {
        std::vector<std::string> linhas;
        Transaction leitura(host.Db()->Connection(), DbContext::ReadOptions());
        const DbRows rows = leitura.Query(
            "select BDCODEMP, BDCODCOL, BDREFRESCISAO, BDTIPINSC, BDCNPJ, cast(BDAVISO as integer), BDCLTFER, BDCLT13, BDCLTAV from KPXF_EMP_THOMOLOGNET order by 1, 2");
        leitura.Commit();
        for (const auto& r : rows.rows) {
            std::string l;
            for (const auto& v : r) l += (l.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : v.AsString());
            linhas.push_back(l);
        }
        return linhas;
    }
    bool ConsultaAberta() const {
        try {
            Aberta(kConsulta);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    static constexpr const char* kSemLeiaute =
        "O arquivo do ^HomologNet não foi gravado em \"/\": o leiaute da versão 4_10 não está disponível nesta instalação. Os dados "
        "exportados estão na consulta do ^HomologNet.";
};

TEST_F(HomologNetTest, ColaboradorDigitadoFixaACompetencia) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Text("edVersao"), "4_10");
    d.Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtWarning, "Colaborador informado não está demitido!");
    d.Fill("edCODCOL", "6");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_TRUE(d.Get<TEdit>("edCODCOL").Inconsistente());
    d.Fill("edCODCOL", "4");
    EXPECT_EQ(d.Text("edRefExp"), "02/2026");
    EXPECT_FALSE(d.Enabled("edRefExp"));
    EXPECT_EQ(d.FocusedName(), "edVersao");
    d.Fill("edCODCOL", "");
    EXPECT_TRUE(d.Enabled("edRefExp"));
}

TEST_F(HomologNetTest, TresDemitidosTresExportacoesEBaixas) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1");
    d.Fill("edCODCOL", "");
    d.Fill("edRefExp", "03/2026");
    dialogs.ExpectList({kSemLeiaute});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Exportados(), ElementsAre("1 1 202603 1 11222333000181 51 1 1 1", "1 2 202603 1 11222333000181 30 1 1 1",
                                          "1 3 202603 1 11222333000181 33 1 1 1"));
    EXPECT_THAT(Baixas(1, 202603), ElementsAre("O TfrProcessoExportacaoHomologNet 19 31/03/2026",
                                               "S TfrProcessoExportacaoHomologNet 19 31/03/2026"));
    EXPECT_TRUE(ConsultaAberta());
}

// The exporter refuses the employer's registration: nothing is written off and the consult stays closed.
TEST_F(HomologNetTest, ErroDoExportadorNaoDaBaixa) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "2");
    d.Fill("edRefExp", "03/2026");
    dialogs.ExpectList({"Colaborador: 1 - João Prado. Tipo de inscrição da empresa inválido: informe o CNPJ (14 dígitos) ou o CEI (12 "
                        "dígitos) no cadastro da empresa."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Exportados().empty());
    EXPECT_TRUE(Baixas(2, 202603).empty());
    EXPECT_FALSE(ConsultaAberta());
}

TEST_F(HomologNetTest, SemDemitidosNaoExportaNemConsulta) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1");
    d.Fill("edRefExp", "04/2026");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Exportados().empty());
    EXPECT_TRUE(Baixas(1, 202604).empty());
    EXPECT_FALSE(ConsultaAberta());
}

TEST_F(HomologNetTest, ConsultaSelecionaOPrimeiroNoUmaVez) {
    for (const char* ref : {"02/2026", "03/2026"}) {
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1");
        d.Fill("edRefExp", ref);
        dialogs.ExpectList({kSemLeiaute});
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    db.Execute("insert into KPXF_EMP_THOMOLOGNET (BDCODEMP, BDCODCOL, BDNOMEMP, BDREFRESCISAO, BDNOMCOL, BDTIPINSC, BDCNPJ, BDSEMANA, "
               "BDSABADO, BDAVISO, BDCLTFER, BDTIPOFER, BDQTDFER, BDMAIORFER, BDCLT13, BDTIPO13, BDCLTAV, BDQTDAV, BDMAIORAV) values "
               "(3, 1, 'Padaria Sol', 202603, 'Gil Souza', 2, '123456789012', 2, 1, 45, 2, 1, 12, 3, 2, 2, 2, 6, 2)");
    FormDriver d(*dynamic_cast<TForm*>(classes.CreateInstance(kConsulta, app.get())));
    TListaObj vazia{nullptr, nullptr, nullptr};
    dynamic_cast<TfrSimples_VEK&>(d.Form()).SetListaObj(vazia);
    d.Form().Show();
    auto& tree = d.Get<TTreeView>("tvConsulta");
    ASSERT_EQ(tree.Items().GetFirstNode()->Text(), "1 - Metalúrgica Aurora");
    d.SelectNode("tvConsulta", "1 - Metalúrgica Aurora");
    TTreeNode* empresa = tree.Items().GetFirstNode();
    ASSERT_EQ(empresa->Count(), 2);
    EXPECT_EQ(empresa->Item(0)->Text(), "02/2026");
    EXPECT_EQ(empresa->Item(1)->Text(), "03/2026");
    // the first competence is selected by itself, and with it its first employee
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->Text(), "4 - Davi Costa");
    EXPECT_EQ(d.Text("edAviso"), "45");
    EXPECT_EQ(d.Get<TComboBox>("cbTipoInscricao").ItemIndex(), 0);
    EXPECT_EQ(d.Text("edCNPJ"), "11.222.333/0001-81");
    EXPECT_EQ(d.Get<TComboBox>("cbBaseFer").ItemIndex(), 0);
    EXPECT_EQ(d.Text("edQtdeFer"), "");
    // a later company is not opened on its first child
    d.SelectNode("tvConsulta", "3 - Padaria Sol");
    EXPECT_EQ(tree.Selected()->Text(), "3 - Padaria Sol");
    EXPECT_EQ(tree.Selected()->Count(), 1);
    TTreeNode* competencia = tree.Selected()->Item(0);
    tree.UserSelectNode(competencia);
    EXPECT_EQ(tree.Selected(), competencia);
    ASSERT_EQ(competencia->Count(), 1);
    tree.UserSelectNode(competencia->Item(0));
    EXPECT_EQ(competencia->Item(0)->Text(), "1 - Gil Souza");
    EXPECT_EQ(d.Get<TComboBox>("cbTipoInscricao").ItemIndex(), 1);
    EXPECT_EQ(d.Text("edCNPJ"), "123456789012");
    EXPECT_EQ(d.Get<TComboBox>("cbSemana").ItemIndex(), 1);
    EXPECT_EQ(d.Text("edAviso"), "45");
    EXPECT_EQ(d.Get<TComboBox>("cbTipoFer").ItemIndex(), 0);
    EXPECT_EQ(d.Text("edQtdeFer"), "12");
    EXPECT_EQ(d.Text("edMaioresFer"), "3");
    EXPECT_EQ(d.Get<TComboBox>("cbTipo13").ItemIndex(), 1);
    EXPECT_EQ(d.Text("edQtde13"), "");  // the current year: no months to count
    EXPECT_EQ(d.Text("edQtdeAv"), "6");
    EXPECT_EQ(d.Text("edMaioresAv"), "2");
}

TEST_F(HomologNetTest, ConsultaVaziaMostraNenhum) {
    FormDriver d(*dynamic_cast<TForm*>(classes.CreateInstance(kConsulta, app.get())));
    dynamic_cast<TfrSimples_VEK&>(d.Form()).SetListaObj(TListaObj{nullptr, nullptr, nullptr});
    d.Form().Show();
    auto& tree = d.Get<TTreeView>("tvConsulta");
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->Text(), "Nenhum");
}

}  // namespace
}  // namespace
}  // namespace pm
