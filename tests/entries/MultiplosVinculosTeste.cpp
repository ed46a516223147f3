#include "MultiplosVinculosTeste.h"

#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"

namespace pm::test {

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
