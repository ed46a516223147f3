// The general deletions of the kinds whose stored calculations hang on the employee and a period,
// each driven as a person drives it with one cost centre typed: only that centre's calculations go.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CalculoGeralTest.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm::test {
namespace {

// Employees 1 to 5 in centre 1 of plan 5, 6 to 10 in its centre 2 (more than a few: the company's
// contracts are read whole).
class ExclusaoGeralPorCentroTest : public CalculoGeralTest {
protected:
    static constexpr int kColaboradores = 10;
    static int Centro(int colaborador) { return colaborador <= 5 ? 1 : 2; }

    ExclusaoGeralPorCentroTest() {
        host.SetUsuario({7, "Ana", true});
        Empresa(1, kColaboradores);
        db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano"}});
        for (int c : {1, 2})
            db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", c}, {"BDNOMCTA", "Centro " + std::to_string(c)}});
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador)
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDORDEM", 1},
                                           {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDCODCENTRO", 5},
                                           {"BDCODTPCC", Centro(colaborador)}});
    }
};

// A kind's stored calculation of each employee (the header of its descriptor's first table: the
// period columns and their values) and what its screen is typed for its deletion.
struct CasoExclusao {
    const char* classe;
    const char* colunas;
    DbParams valores;
    std::vector<std::pair<const char*, const char*>> campos;
};

TEST_F(ExclusaoGeralPorCentroTest, EachKindsDeletionWithACentreTypedDeletesOnlyThatCentre) {
    const CasoExclusao casos[] = {
        {"TfrCalculoGeralFolhaNormal", "BDREFFN", {202603}, {{"edReferencia", "03/2026"}}},
        {"TfrCalculoGeral13Salario", "BDREF13", {202612}, {{"edReferencia", "12/2026"}}},
        {"TfrCalculoGeralAd13Salario", "BDREFA13", {202607}, {{"edReferencia", "07/2026"}}},
        {"TfrCalculoGeralComp13Salario", "BDREF13, BDREFC13", {202612, 202612}, {{"edReferencia", "2026"}}},
        {"TfrCalculoGeralAdiantamentoSalarial",
         "BDDATAAD, BDREFAD",
         {TDateTime_VEK::FromYmd(2026, 3, 15), 202603},
         {{"edDataAd", "15/03/2026"}, {"edDataAdContr", "15/03/2026"}}},
        {"TfrCalculoGeralFolhaAvulsa",
         "BDCODTCA, BDDATAFA",
         {1, TDateTime_VEK::FromYmd(2026, 3, 20)},
         {{"edDataIni", "01/03/2026"}, {"edDataFim", "31/03/2026"}}},
    };
    for (const CasoExclusao& caso : casos) {
        SCOPED_TRACE(caso.classe);
        const std::string tabela = DescritorCalculoClasse(caso.classe).tabelas.front();
        std::string marcadores;
        for (size_t i = 0; i < caso.valores.size(); ++i) marcadores += ", ?";
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador) {
            DbParams valores{1, colaborador};
            valores.insert(valores.end(), caso.valores.begin(), caso.valores.end());
            db.Execute("insert into " + tabela + " (BDCODEMP, BDCODCOL, " + caso.colunas + ") values (?, ?" + marcadores + ")",
                       valores);
        }
        Grant(caso.classe, TPermissoes::Todas());
        auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(classes.CreateInstance(caso.classe, app.get()));
        ASSERT_NE(tela, nullptr);
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODEMP", "1");
        for (const auto& [campo, texto] : caso.campos) d.Fill(campo, texto);
        d.Fill("edCODTPCC", "2");
        dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador) {
            EXPECT_EQ(db.QueryValue("select count(*) from " + tabela + " where BDCODEMP = 1 and BDCODCOL = ?", {colaborador})
                          .AsInt32(),
                      Centro(colaborador) == 2 ? 0 : 1)
                << "employee " << colaborador << " of centre " << Centro(colaborador);
        }
        app->DestroyComponent(tela);
        db.Execute("delete from " + tabela, {});
    }
}

}  // namespace
}  // namespace pm::test
