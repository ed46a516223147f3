/*
 * Lists the eSocial event log of a company and opens the XML of a chosen event. FormCreate fills
 * the combos and the company before it runs the first listing, and spFiltrarClick repeats that
 * listing with whatever the filters then hold. The grid and the XML button share one manager,
 * eventos_, so its current row has to be moved to the selected grid row before anything is read
 * from it.
 */
#include "esocial/events/TfrConsultaEventosESocial.h"

#include <memory>

#include "esocial/events/TfrXmlEventoESocial.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TInteger_VEK.h"

namespace pm {

TfrConsultaEventosESocial::TfrConsultaEventosESocial(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de eventos do eSocial");
    pnEventos = Add<TPanel>("pnEventos");
    lbEmpresa = Add<TLabel>("lbEmpresa", pnEventos);
    lbEmpresa->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP", pnEventos);
    lbTipo = Add<TLabel>("lbTipo", pnEventos);
    lbTipo->SetCaption("Evento:");
    cbTipo = Add<TComboBox>("cbTipo", pnEventos);
    cbTipo->SetStyle(TComboBoxStyle::csDropDownList);
    lbStatus = Add<TLabel>("lbStatus", pnEventos);
    lbStatus->SetCaption("Situação:");
    cbStatus = Add<TComboBox>("cbStatus", pnEventos);
    cbStatus->SetStyle(TComboBoxStyle::csDropDownList);
    lbCompetencia = Add<TLabel>("lbCompetencia", pnEventos);
    lbCompetencia->SetCaption("Competência de / até:");
    edREFINI = Add<TEdit_Competencia_VEK>("edREFINI", pnEventos);
    edREFFIM = Add<TEdit_Competencia_VEK>("edREFFIM", pnEventos);
    spFiltrar = Add<TSpeedButton>("spFiltrar", pnEventos);
    spFiltrar->SetCaption("Filtrar");
    spFiltrar->SetHint("Listar os eventos com os filtros informados");
    spFiltrar->OnClick = Method(this, &TfrConsultaEventosESocial::spFiltrarClick);
    spAbrirXml = Add<TSpeedButton>("spAbrirXml", tbConsulta);
    spAbrirXml->SetCaption("Abrir XML");
    spAbrirXml->SetHint("Mostrar o XML do evento selecionado");
    spAbrirXml->OnClick = Method(this, &TfrConsultaEventosESocial::spAbrirXmlClick);

    fcEventos = Add<TFieldsContainerFolha>("fcEventos");
    // The event code is the key column of the grid.
    fcEventos->AddColuna("BDCODIGO", "Código").SetChave();
    fcEventos->AddColuna("BDEVENTO", "Evento");
    fcEventos->AddColuna("BDDESCEVENTO", "Descrição");
    fcEventos->AddColuna("BDCOMPETENCIA", "Competência");
    fcEventos->AddColuna("BDSITUACAO", "Situação");
    fcEventos->AddColuna("BDMOTIVO", "Motivo");
    fcEventos->AddColuna("BDIDEVENTO", "Id do evento");
    fcEventos->AddColuna("BDRECIBO", "Recibo");
    fcEventos->AddColuna("BDDATAGERADO", "Gerado em");
    fcEventos->SetGrid(grGrid_Padrao_VEK);
    // The handler ignores its sender, so the double click can pass the screen itself.
    grGrid_Padrao_VEK->OnDblClick = [this](TObject*) { spAbrirXmlClick(this); };
}

TDAOFactory* TfrConsultaEventosESocial::SetDAOFactory() {
    // The manager is handed to Possui, and eventos_ is only a plain pointer to it. It has to be
    // set before the first spFiltrarClick, which uses it without a check.
    eventos_ = Possui(TEventosESocialMGR::CreateMgr(Servico<DbContext>(), this, false));
    return eventos_;
}

void TfrConsultaEventosESocial::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    PreencheCombo(*cbTipo, "select BDCODTIPO, BDEVENTO || ' - ' || BDDESCRICAO from KPX_ESOCIAL_TTIPOEVENTO order by BDEVENTO");
    PreencheCombo(*cbStatus, "select BDSTATUS, BDDESCRICAO from KPX_ESOCIAL_TSTATUSEVENTO order by BDSTATUS");
    edCODEMP->SetText(std::to_string(Host().Empresa()));
    // Runs last because it reads the company and both combos set just above.
    spFiltrarClick(this);
}

void TfrConsultaEventosESocial::PreencheCombo(TComboBox& combo, const char* sql) {
    combo.Items().Clear();
    combo.Items().Add("Todos");
    Transaction t(Servico<DbContext>().Connection(), DbContext::ReadOptions());
    for (const DbRow& r : t.Query(sql).rows) combo.Items().AddObject(r[1].AsString(), std::make_shared<TInteger_VEK>(r[0].AsInt64()));
    combo.SetItemIndex(0);
}

std::optional<int> TfrConsultaEventosESocial::Escolhido(const TComboBox& combo) {
    const auto* codigo = dynamic_cast<const TInteger_VEK*>(combo.SelectedObject());
    if (codigo == nullptr) return std::nullopt;
    return static_cast<int>(codigo->GetValor());
}

void TfrConsultaEventosESocial::spFiltrarClick(TObject*) {
    eventos_->Select_Consulta(edCODEMP->ValorInteger(), Escolhido(*cbTipo), Escolhido(*cbStatus),
                              edREFINI->GetData_AnoMesBD(), edREFFIM->GetData_AnoMesBD());
    RefreshGrid();
}

void TfrConsultaEventosESocial::spAbrirXmlClick(TObject*) {
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    // A negative position means no row is selected, as in an empty list, so there is nothing to
    // open.
    if (registro < 0) return;
    // GetXml and the FN calls below read the manager's current row, so without this step they
    // could show another event than the one selected.
    PosicionaDAO(registro);
    const std::string xml = eventos_->GetXml();
    if (xml.empty()) {
        DlgInfOk(this, "O evento " + eventos_->FN("BDCODIGO").AsString() + " não tem XML: " +
                           eventos_->FN("BDMOTIVO").AsString() + ".");
        return;
    }
    // The viewer gets its own copy of the lines while it is built. ShowModal holds this method
    // until the person closes it, and the viewer must not be used after Free.
    auto* visor = Create<TfrXmlEventoESocial>(this, "XML do evento " + eventos_->FN("BDIDEVENTO").AsString(), xml);
    visor->ShowModal();
    visor->Free();
}

}  // namespace pm
