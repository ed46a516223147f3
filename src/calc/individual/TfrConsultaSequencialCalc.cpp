/*
 * Lists payment sequence numbers filtered by FCodEmp and FCodCol, which Abre reads each time it
 * runs the query. Two routes fill them: SetListaObj from the opener's list, and FormShow from the
 * master edits when the owner is a sequence edit. Where both happen, the later call replaces the
 * filter and the rows.
 */
#include "calc/individual/TfrConsultaSequencialCalc.h"

#include "calc/individual/TConsultaSequencialPagamento.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

int CodigoInformadoNoEdit(const TEdit_Codigo_Padrao* edit) { return edit != nullptr && edit->ValorInformado() ? edit->ValorInteger() : 0; }

}  // namespace

TfrConsultaSequencialCalc::TfrConsultaSequencialCalc(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta sequencial");
    ContainerSequencial = Add<TFieldsContainerFolha>("ContainerSequencial");
    ContainerSequencial->AddColuna("BDSEQUENCIALPGTO", "Sequencial").SetChave();
    ContainerSequencial->AddColuna("BDCODEMP", "Empresa");
    ContainerSequencial->AddColuna("BDCODCOL", "Colaborador");
    ContainerSequencial->AddColuna("BDREFFN", "Ref. folha normal").SetCompetencia();
    ContainerSequencial->AddColuna("BDDATAPAGFC", "Data pagamento");
    ContainerSequencial->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaSequencialCalc::SetDAOFactory() {
    FDAOSequencial = Possui(TSQLMGR::CreateMgr(Servico<DbContext>(), this));
    return FDAOSequencial;
}

void TfrConsultaSequencialCalc::Abre() {
    const auto [sql, params] = TConsultaSequencialPagamento::Comando(FCodEmp, FCodCol);
    FDAOSequencial->CommandText(sql, CommandMode::Open, params);
    RefreshGrid();
}

void TfrConsultaSequencialCalc::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    FCodEmp = FCodCol = 0;
    // Only a list of exactly two entries filters; any other count leaves both codes at 0 and lists
    // everything.
    if (lista.Count() == 2) {
        FCodEmp = CodigoInformadoNoEdit(lista.As<TEdit_Codigo_Padrao>(0));
        FCodCol = CodigoInformadoNoEdit(lista.As<TEdit_Codigo_Padrao>(1));
    }
    Abre();
}

bool TfrConsultaSequencialCalc::ExecuteRetornoConsulta(int) {
    // The answer depends on the kind of owner alone: false for a sequence edit, true for any
    // other. The row itself is not read here.
    return dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) == nullptr;
}

// As the search consult of a sequence edit: its masters are the company and the employee.
void TfrConsultaSequencialCalc::FormShow() {
    TfrConsulta_Padrao_VEK::FormShow();
    const auto* edit = dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner());
    // Without a sequence edit or without masters, the rows already loaded stay as they are.
    if (edit == nullptr || edit->MasterEdits().empty()) return;
    const std::vector<TEdit_Codigo_Padrao*> mestres = edit->MasterEdits();
    FCodEmp = CodigoInformadoNoEdit(mestres[0]);
    // With a single master only the company filters, and the employee is 0.
    FCodCol = mestres.size() > 1 ? CodigoInformadoNoEdit(mestres[1]) : 0;
    Abre();
}

}  // namespace pm
