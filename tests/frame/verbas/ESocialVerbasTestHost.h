#pragma once
#include <string>
#include <vector>

#include "frame/verbas/VerbasUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The eSocial configuration of the pay items as the package registers it, with the selections it
// opens, on a database with the shipped pay items and the demo company (whose employer declares
// its tables in eSocial). The list screens are opened as the screens outside the module open them:
// with a code edit of the opener holding the key.
class ESocialVerbasTest : public DbScreenTest {
protected:
    ESocialVerbasTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : VerbasUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : StaffVerbaUnits()) classes.RegisterUnit(unit);
        {
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TDemoOpcoes opcoes;
            opcoes.colaboradores = kMinimoColaboradoresDemo;
            opcoes.competencia = TReferencia_VEK(202603);
            demo = GeraDadosDemonstracao(t, opcoes);
            t.Commit();
        }
        origem = Open<TfrSimples_VEK>();
        edChave = origem->Add<TEdit_Codigo_Padrao>("edChave");
    }

    // The list screen `classe` opened on `chave` (empty: no key typed); nullptr when it did not open.
    TForm* AbreLista(const char* classe, const std::string& chave) {
        edChave->SetText(chave);
        TListaObj lista;
        lista.Add(edChave);
        return TPackages_Padrao_VEK::CarregaFormParams(classe, origem, lista);
    }

    // In the selection the list opens, the person ticks `itens` (as the list shows them) and presses OK.
    void Seleciona(std::vector<std::string> itens) {
        modals.On("TfrConsultaVerbasCheck", [itens](FormDriver& s) {
            for (const std::string& item : itens) s.Tick("clVerbas", item, true);
            s.Click("btOK");
        });
    }

    std::vector<int> Codigos(const std::string& sql, const DbParams& params = {}) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& r : t.Query(sql, params).rows) codigos.push_back(r[0].AsInt32());
        t.Commit();
        return codigos;
    }
    std::vector<std::string> Textos(const std::string& sql, const DbParams& params = {}) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> textos;
        for (const DbRow& r : t.Query(sql, params).rows) textos.push_back(r[0].IsNull() ? "<null>" : r[0].AsString());
        t.Commit();
        return textos;
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }

    TDemoResumo demo;
    TfrSimples_VEK* origem = nullptr;
    TEdit_Codigo_Padrao* edChave = nullptr;
};

}  // namespace pm::test
