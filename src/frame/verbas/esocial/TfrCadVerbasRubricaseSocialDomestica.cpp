#include "frame/verbas/esocial/TfrCadVerbasRubricaseSocialDomestica.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/TVerbasConfigRubricaeSocialDomesticaMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"

namespace pm {

TfrCadVerbasRubricaseSocialDomestica::TfrCadVerbasRubricaseSocialDomestica(TComponent* owner)
    : TfrListaVerbasESocial(owner, "Configuração de verbas para rubrica do ^eSocial - ^Domésticos") {}

TConfigVerbasMGR* TfrCadVerbasRubricaseSocialDomestica::CriaLista() {
    return Possui(TVerbasConfigRubricaeSocialDomesticaMGR::CreateMgr(Servico<DbContext>(), this, false));
}

std::vector<TListColumn> TfrCadVerbasRubricaseSocialDomestica::ColunasLista() const {
    std::vector<TListColumn> colunas = TfrListaVerbasESocial::ColunasLista();
    for (const TIncidenciaDomestica& i : kIncidenciasDomesticas) colunas.push_back({i.coluna, 60});
    return colunas;
}

std::vector<std::string> TfrCadVerbasRubricaseSocialDomestica::Incidencias() const {
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDINSS, BDFGTS, BDIR from KPX_BASE_TRUBRICAS_DOM where BDCODIGO = ?", {Chave()});
    leitura.Commit();
    if (r.rows.empty()) return {};
    std::vector<std::string> flags;
    for (const DbValue& v : r.rows.front()) flags.push_back(v.IsNull() ? "FALSE" : v.AsString());
    return flags;
}

void TfrCadVerbasRubricaseSocialDomestica::FormShow() {
    // Its pay items belong to a stored rubrica.
    if (Lista() != nullptr && Incidencias().empty()) {
        DlgInfOk(this, "Rubrica " + std::to_string(Chave()) + " não cadastrada!");
        Abort();
    }
    TfrListaVerbasESocial::FormShow();
}

TListaObj TfrCadVerbasRubricaseSocialDomestica::ListaSelecao() {
    TListaObj lista = TfrListaVerbasESocial::ListaSelecao();
    for (std::string& flag : Incidencias()) lista.AddString(std::move(flag));
    return lista;
}

}  // namespace pm
