#include "MultiplosVinculosTeste.h"

#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "support/TestDatabase.h"

namespace pm::test {

void ContratoDaPessoa(TestDatabase& db, int empresa, int codigo, const std::string& cpf, const char* salario) {
    TColaboradorContrato c;
    c.empresa = empresa;
    c.codigo = codigo;
    c.nome = "Pessoa " + std::to_string(codigo);
    c.cpf = cpf;
    c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
    c.salario = Currency::Parse(salario);
    c.categoriaESocial = 101;
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
    t.Commit();
}

std::vector<std::string> LinhasDoOrganizador(TfrOrganizaMultiplosVinculosTreeView& tela) {
    std::vector<std::string> linhas;
    TConsultaGrupoDAO& g = *tela.Grade();
    for (int l = 1; l <= g.RecordCount(); ++l) {
        auto t = [&](const char* c) { return g.Valor(l, c).IsNull() ? std::string() : g.Valor(l, c).AsString(); };
        linhas.push_back(t("BDORDEM") + " " + t("BDCODEMP") + " " + t("BDCODCOL") + " " + t("BDCONTRCOL"));
    }
    return linhas;
}

}  // namespace pm::test
