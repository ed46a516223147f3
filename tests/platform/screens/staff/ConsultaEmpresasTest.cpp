/*
 * Opens the company consult from the register with F9, checks the rows it lists and follows the
 * chosen code back into the register. The companies are saved through GravaEmpresa, so the consult
 * reads rows as the application writes them. One of them has data for two competences, which shows
 * that both the list and the register use the data in force at the working competence and not the
 * newest.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/screens/staff/TfrCadEmpresas.h"
#include "platform/staff/company/TGravadorEmpresa.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class ConsultaEmpresasTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        for (const TPackageUnit& unit : StaffCompanyUnits()) classes.RegisterUnit(unit);
        Grant("TfrCadEmpresas", TPermissoes{TPrivilegio::Consulta, TPrivilegio::Inclusao, TPrivilegio::Alteracao});
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 1}, {"BDDESCINSS", "INSS EMPREGADOS"}});
        db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 1}, {"BDDESCIR", "IRRF MENSAL"}});
        // Company 7 is saved before company 3, so the expected order in the grid, 3 and then 7,
        // comes from the codes and not from the order of insertion.
        Empresa(7, "Mercado Bom Preço", "", MakeCnpj("112223330002"), 202601);
        Empresa(3, "José da Silva", "Sítio São José", "12345678909", 202601);
        // Renamed from 05/2026: the working competence 03/2026 still sees the old name.
        Empresa(7, "Mercado Bom Preço S.A.", "", MakeCnpj("112223330002"), 202605);
    }
    // Sets just the fields this consult shows and leaves the others at the defaults of
    // TEmpresaDados. Saving the same code with a later competence adds data from that month on.
    void Empresa(int codigo, std::string nome, std::string apelido, std::string documento, int competencia) {
        TEmpresaDados dados;
        dados.codigo = codigo;
        dados.nome = std::move(nome);
        dados.apelido = std::move(apelido);
        dados.documento = std::move(documento);
        GravaEmpresa(db.Context(), dados, competencia);
    }
    static std::vector<std::string> Linha(FormDriver& d, int row) {
        auto& g = d.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

TEST_F(ConsultaEmpresasTest, ListsTheCompaniesInForceWithTheirDocumentMaskedAndReturnsTheChosenCode) {
    auto* cadastro = Open<TfrCadEmpresas>();
    FormDriver d(*cadastro);
    modals.On("TfrConsultaEmpresas", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de empresas");
        EXPECT_THAT(Linha(consulta, 0), ElementsAre("Código", "Razão social", "Nome fantasia", "CNPJ/CPF"));
        // The document is stored without punctuation and masked by its kind: eleven digits get the
        // CPF mask, while the company below gets that of a CNPJ.
        EXPECT_THAT(Linha(consulta, 1), ElementsAre("3", "José da Silva", "Sítio São José", "123.456.789-09"));
        EXPECT_THAT(Linha(consulta, 2), ElementsAre("7", "Mercado Bom Preço", "", MaskCnpj(MakeCnpj("112223330002"))));
        EXPECT_FALSE(consulta.Visible("spExcluir")) << "companies are deleted in their register, with their rows";
        // Row 2 is company 7, the one with two names, so the choice also tests which of them the
        // register loads.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Focus("edCODEMP").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaEmpresas"), 1);
    EXPECT_EQ(d.Text("edCODEMP"), "7");
    // The competence loaded is 01/2026, the latest not after 03/2026; the row of 05/2026 does not
    // count yet.
    EXPECT_EQ(d.Text("edREFEMP"), "01/2026");
    EXPECT_EQ(d.Text("edNOMEMP"), "Mercado Bom Preço");
    EXPECT_EQ(cadastro->sbStatus->SimpleText(), "Alteração");
}

}  // namespace
}  // namespace pm
